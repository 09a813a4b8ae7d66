#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "foundation/prelude.h"

namespace Quillo::Monetization {

/// The player's consent to personal advertisements, and the board that asks for it. Nothing opens the board.
class MonetizationPolicyControl : public Component {
 public:
  enum class EPolicyType { None = -1, GDPR, CCPA };

  static constexpr std::string_view GDPR_Consent_Key = "KTJU_Qbgebfc_XIN";
  static constexpr std::string_view CCPA_Consent_Key = "CCPA_Consent_VOZ";
  static constexpr std::string_view EuropeanCurrencyCode = "EUR";
  static constexpr std::array EuropeanUnionRegionCodes{"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                       "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU",
                                                       "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

  static std::optional<bool> Consent() { return consent_; }
  /// An answer is stored under the key of `PolicyType`, if there is one.
  static void SetConsent(std::optional<bool> consent);
  static void SetGDPRFalse();
  /// Each takes up the stored answer, or else makes its regime the one to ask for. The result is fixed.
  static bool TryCheckGDPR();
  static bool TryCheckCCPA();

  static bool IsInEEA() { return IsInEuropeanUnion(); }
  static bool IsInEuropeanUnion();
  static bool IsInCalifornia() { return false; }
  static bool IsValidCountryCode();
  static std::string getCountryCode();
  static std::string getLanguageCode();
  static std::string getCurrencyCode();
  static void RegionLog();

  static void OpenRequestBoard() {}
  /// Children before their parents.
  static void ForceRefreshLayout(SceneObject* root);

  void OnStart() override;
  void OnAgreeClicked() { Answer(true); }
  /// Counts as consent when every option is ticked.
  void OnCloseClicked();
  void OnPrivatePolicyClicked();

  static inline ThisRun<EPolicyType> PolicyType{EPolicyType::None};

  std::string PrivatePolicyUrl;
  Ref<SceneObject> RequestBoard;
  std::vector<Ref<Toggle>> SubOptionToggles;
  Ref<Button> CloseButton;
  Ref<Button> AgreeButton;

  REFLECT(MonetizationPolicyControl, (), PrivatePolicyUrl, RequestBoard, SubOptionToggles, CloseButton,
          AgreeButton, OnAgreeClicked, OnCloseClicked, OnPrivatePolicyClicked)

 private:
  static void ReadConsent(EPolicyType type, std::string_view key);
  void Answer(bool consent);

  static inline ThisRun<std::optional<bool>> consent_;
};

}  // namespace Quillo::Monetization
