/*
 * Turns a skin level into the matching column of the doll's skin sheet through tables of member
 * pointers, and derives the number of skins from the doll's own row.
 */
#include "collection/model/entries.h"

#include <array>

namespace Torvik::Construct {
namespace {

using Skins = Config::DollsSkinConfigData;

// Indexed by level minus 1, so level 3 reads kLooks[2]. Both tables need the same length and
// order, because IsSkinLevel checks against kLooks alone.
constexpr std::array kLooks{&Skins::Level1, &Skins::Level2, &Skins::Level3, &Skins::Level4};
constexpr std::array kDresses{&Skins::Level1Dress, &Skins::Level2Dress, &Skins::Level3Dress,
                              &Skins::Level4Dress};

bool IsSkinLevel(int level) { return level >= 1 && level <= std::ssize(kLooks); }

}  // namespace

std::vector<std::string> DollInfo::GetSkinSlotInfoById(int skinId) const {
  if (IsSkinLevel(skinId)) return SkinConfig->*kLooks[skinId - 1];
  Log::Error("Skin is illegal! {0}", skinId);
  return GetUnderwearSlotInfo();
}

std::vector<std::string> DollInfo::GetSkinDressInfoById(int skinId) const {
  if (IsSkinLevel(skinId)) return SkinConfig->*kDresses[skinId - 1];
  Log::Error("SkinDress is illegal! {0}", skinId);
  return {};
}

// A doll has one skin per entry in its Rarity list.
void DollInfo::RefreshTotalSkinCount() { Archive->TotalSkinCount = static_cast<int>(Config->Rarity.size()); }

}  // namespace Torvik::Construct
