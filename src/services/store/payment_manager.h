#pragma once

#include <string>
#include <vector>

#include "data/profile/profile_records.h"
#include "foundation/singleton.h"

/// Statistics over the player's payments.
// TODO(unbuilt)
class MK_UserPaymentManager : public SimpleSingleton<MK_UserPaymentManager> {
 public:
  /// It works on this list from then on.
  void InitPaymentData(std::vector<MK_UserPaymentRecord>& /*records*/) {}
  void OnPaySuccess(const std::string& /*productId*/) {}
};
