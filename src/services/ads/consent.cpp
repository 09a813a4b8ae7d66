/*
 * Keeps the player's advertising consent in memory and in the preferences, and judges the region
 * by the device's country and currency. The TryCheck calls read a stored answer, or set PolicyType
 * when there is none; that type picks the key under which SetConsent stores an answer. Both ways
 * of answering on the board end in Answer, which passes the choice on and destroys the board.
 */
#include "services/ads/consent.h"

#include <algorithm>

#include "engine/ports/ports.h"
#include "engine/ports/preferences.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"

namespace Quillo::Monetization {
namespace {

/// The two-letter country codes of ISO 3166.
constexpr std::string_view FullRegionCodes =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS "
    "BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE "
    "EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM "
    "HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC "
    "LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA "
    "NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW "
    "SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO "
    "TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW ";

}  // namespace

REGISTER_COMPONENT(MonetizationPolicyControl);

// An empty value only clears the answer in memory: the stored one stays, and nothing is flushed.
void MonetizationPolicyControl::SetConsent(std::optional<bool> consent) {
  consent_ = consent;
  if (!consent) return;
  if (PolicyType != EPolicyType::None) {
    Ports::preferences->SetString(PolicyType == EPolicyType::GDPR ? GDPR_Consent_Key : CCPA_Consent_Key,
                                  *consent ? "True" : "False");
  }
  Ports::preferences->Flush();
}

// Leaves the answer in memory as it is. The lower-case word still reads as a refusal, because
// ReadConsent takes only "True" as consent.
void MonetizationPolicyControl::SetGDPRFalse() { Ports::preferences->SetString(GDPR_Consent_Key, "false"); }

bool MonetizationPolicyControl::TryCheckGDPR() {
  ReadConsent(EPolicyType::GDPR, GDPR_Consent_Key);
  return true;
}

bool MonetizationPolicyControl::TryCheckCCPA() {
  ReadConsent(EPolicyType::CCPA, CCPA_Consent_Key);
  return false;
}

void MonetizationPolicyControl::ReadConsent(EPolicyType type, std::string_view key) {
  const std::string stored = Ports::preferences->GetString(key);
  if (stored.empty()) {
    PolicyType = type;
  } else {
    SetConsent(stored == "True");
  }
}

bool MonetizationPolicyControl::IsInEuropeanUnion() {
  // The euro is enough by itself, so a device set to EUR passes even with a country that isn't on
  // the list.
  return getCurrencyCode() == EuropeanCurrencyCode ||
         std::ranges::count(EuropeanUnionRegionCodes, getCountryCode()) > 0;
}

bool MonetizationPolicyControl::IsValidCountryCode() {
  const std::string code = getCountryCode();
  // The size check is needed because shorter codes would match too: a single D is found in "AD ",
  // and an empty code at any space. The list ends in a space so that ZW is found. Case matters, so
  // "US" passes and "us" doesn't.
  return code.size() == 2 && FullRegionCodes.find(code + ' ') != std::string_view::npos;
}

std::string MonetizationPolicyControl::getCountryCode() { return Ports::device->Facts().country; }
std::string MonetizationPolicyControl::getLanguageCode() { return Ports::device->Facts().language; }
std::string MonetizationPolicyControl::getCurrencyCode() { return Ports::device->Facts().currency; }

void MonetizationPolicyControl::RegionLog() {
  Log::Info("Country: {} Language: {} Currency: {}", getCountryCode(), getLanguageCode(), getCurrencyCode());
  Log::Info("EU: {}", IsInEuropeanUnion());
  Log::Info("ValidRegion: {}", IsValidCountryCode());
}

void MonetizationPolicyControl::ForceRefreshLayout(SceneObject* root) {
  if (!root || !root->IsActiveSelf()) return;
  // Children go first, so a parent is laid out from their new sizes. An inactive object ends the
  // walk for its whole branch.
  for (SceneObject* child : root->Children()) ForceRefreshLayout(child);
  Layout::Rebuild(root);
}

void MonetizationPolicyControl::OnStart() {
  SetConsent(std::nullopt);
  if (PolicyType == EPolicyType::GDPR) {
    for (Toggle* option : SubOptionToggles) {
      option->SetOn(false);
      option->Interactable = true;
    }
    CloseButton->Interactable = AgreeButton->Interactable = true;
  }
  ForceRefreshLayout(RequestBoard);
}

void MonetizationPolicyControl::OnCloseClicked() {
  // An empty list passes `all_of`, so closing a board without options counts as consent.
  Answer(std::ranges::all_of(SubOptionToggles, [](const Toggle* option) { return option->IsOn(); }));
}

void MonetizationPolicyControl::OnPrivatePolicyClicked() { Ports::device->OpenLink(PrivatePolicyUrl); }

void MonetizationPolicyControl::Answer(bool consent) {
  SetConsent(consent);
  Scene::Destroy(Object());
}

}  // namespace Quillo::Monetization
