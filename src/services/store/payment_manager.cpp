/*
 * Records payments in a list owned by the caller and works out figures from it. The statistics all
 * start from `GetRecordInTime`, which returns a filtered copy, so sorting for a median or a gap
 * leaves the stored order alone. `InitPaymentData` has to come first: until then payments are
 * dropped and the figures are those of an empty list.
 */
#include "services/store/payment_manager.h"

#include <algorithm>

#include "data/numbers.h"
#include "data/sheet_accessors.h"
#include "foundation/utility/construct_utility.h"

namespace {

std::vector<MK_UserPaymentRecord> Sorted(std::vector<MK_UserPaymentRecord> records, auto order) {
  std::ranges::sort(records, order);
  return records;
}

}  // namespace

void MK_UserPaymentManager::InitPaymentData(std::vector<MK_UserPaymentRecord>& records) {
  // Only the address is kept, so the list has to outlive its use here.
  _records = &records;
  RefreshTimeSpan();
}

void MK_UserPaymentManager::OnPaySuccess(const std::string& productId) {
  if (!_records) return;
  const auto* row = Torvik::Construct::ProductDateManager::Instance()->GetStoreConfigData(productId);
  _records->push_back(
      {MK_ConstructUtility::GetTimeStamp(), productId, row ? static_cast<float>(row->PriceUSD) : 0});
  RefreshTimeSpan();
}

std::vector<MK_UserPaymentRecord> MK_UserPaymentManager::GetRecordInTime(int span) const {
  if (!_records) return {};
  std::vector<MK_UserPaymentRecord> records = *_records;
  // A negative span, such as `TIME_SPAN_TOTAL`, means all payments.
  if (span < 0) return records;
  const int64_t since = MK_ConstructUtility::GetTimeStamp() - span;
  // The far edge is left out: at time 1000 with a span of 100, a payment at 900 goes and one at
  // 901 stays.
  std::erase_if(records, [since](const auto& record) { return record.payTime <= since; });
  return records;
}

int MK_UserPaymentManager::GetNumbersOfComsumption(int span) const {
  return static_cast<int>(GetRecordInTime(span).size());
}

float MK_UserPaymentManager::GetTotalConsumption(int span) const {
  float total = 0;
  for (const MK_UserPaymentRecord& record : GetRecordInTime(span)) total += record.price;
  return total;
}

float MK_UserPaymentManager::GetAverageConsumption(int span) const {
  const int count = GetNumbersOfComsumption(span);
  return count == 0 ? 0 : GetTotalConsumption(span) / static_cast<float>(count);
}

float MK_UserPaymentManager::GetMaxConsumption(int span) const {
  const auto records = Sorted(GetRecordInTime(span), PRICE_COMPARER);
  return records.empty() ? 0 : records.back().price;
}

float MK_UserPaymentManager::GetMiddlePriceOfConsumption(int span) const {
  const auto records = Sorted(GetRecordInTime(span), PRICE_COMPARER);
  if (records.empty()) return 0;
  // The two indices meet when the count is odd: five records use index 2 twice, while four use 1
  // and 2 and give their mean.
  return (records[(records.size() - 1) / 2].price + records[records.size() / 2].price) / 2;
}

int MK_UserPaymentManager::GetShortestTimeOfConsumption(int span) const {
  const auto records = Sorted(GetRecordInTime(span), TIME_COMPARER);
  // Also the ceiling of the result, so a longer gap never shows.
  int shortest = std::max(span, TIME_VERY_LONG);
  for (size_t i = 1; i < records.size(); ++i)
    shortest = std::min(shortest, Saturate(records[i].payTime - records[i - 1].payTime));
  return shortest;
}

int MK_UserPaymentManager::GetAverageTimeOfConsumption(int span) const {
  const auto records = Sorted(GetRecordInTime(span), TIME_COMPARER);
  if (records.size() < 2) return std::max(span, TIME_VERY_LONG);
  // The gaps between first and last add up to their distance, so times of 10, 20 and 60 give 50 /
  // 2 = 25.
  return Saturate((records.back().payTime - records.front().payTime) / (std::ssize(records) - 1));
}
