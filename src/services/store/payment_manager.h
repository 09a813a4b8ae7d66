#pragma once

#include <string>
#include <vector>

#include "data/profile/profile_records.h"
#include "foundation/singleton.h"

struct PaymentTimeComparer {
  bool operator()(const MK_UserPaymentRecord& a, const MK_UserPaymentRecord& b) const {
    return a.payTime < b.payTime;
  }
};

struct PaymentPriceComparer {
  bool operator()(const MK_UserPaymentRecord& a, const MK_UserPaymentRecord& b) const {
    return a.price < b.price;
  }
};

/// Statistics over the player's payments of the last `span` seconds. Prices are US cents.
class MK_UserPaymentManager : public SimpleSingleton<MK_UserPaymentManager> {
 public:
  static constexpr int TIME_SPAN_TOTAL = -1;
  static constexpr int TIME_SPAN_ONE_MONTH = 2592000;
  static constexpr int TIME_VERY_LONG = 99999999;
  static constexpr PaymentTimeComparer TIME_COMPARER{};
  static constexpr PaymentPriceComparer PRICE_COMPARER{};

  /// It works on this list from then on.
  void InitPaymentData(std::vector<MK_UserPaymentRecord>& records);
  void RefreshTimeSpan() { _timeSpan = TIME_SPAN_ONE_MONTH; }
  int CurrentTimeSpan() const { return _timeSpan; }
  /// A product that the store lacks is recorded at no price.
  void OnPaySuccess(const std::string& productId);

  std::vector<MK_UserPaymentRecord> GetRecordInTime(int span) const;
  int GetNumbersOfComsumption(int span) const;
  // These are 0 without a payment.
  float GetTotalConsumption(int span) const;
  float GetAverageConsumption(int span) const;
  float GetMaxConsumption(int span) const;
  float GetMiddlePriceOfConsumption(int span) const;
  // Seconds between payments. With fewer than two, they are at least `TIME_VERY_LONG`.
  int GetShortestTimeOfConsumption(int span) const;
  int GetAverageTimeOfConsumption(int span) const;

 private:
  std::vector<MK_UserPaymentRecord>* _records = nullptr;
  int _timeSpan = 0;
};
