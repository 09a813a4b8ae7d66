/*
 * Loads the pack history from the player preferences, answers questions about it and writes it
 * back. Loading gives each list one slot per kind of pack, and the getters index those slots by
 * the kind's enum value. A time that is missing or not positive comes out as -1.
 */
#include "data/profile/pack_history.h"

#include "data/profile/user_info_manager.h"
#include "foundation/storage/player_prefs.h"
#include "foundation/utility/construct_utility.h"
#include "puzzle/core/game_events.h"

namespace {

using DravoUtils::DravoPlayerPref;

constexpr char kPlayer[] = "";
constexpr char kShowTimeKey[] = "SHOW_PACK_TIME";
constexpr char kShowNameKey[] = "SHOW_PACK_NAME";
constexpr char kBuyTimeKey[] = "BUY_PACK_TIME";
constexpr char kNoPayCountKey[] = "NO_PAY_COUNT";

// Padding fills with 0 or an empty string: a stored list of 3 gains two such entries, and one
// longer than `COUNT` is cut.
template <class T>
std::vector<T> OneForEachKind(std::vector<T> entries) {
  entries.resize(static_cast<size_t>(MK_PackType::COUNT));
  return entries;
}

// The lists are empty until they are loaded, so the bounds check makes an early question read as
// "never" instead of past the end.
template <class T>
T EntryOf(const std::vector<T>& entries, MK_PackType type) {
  const auto index = static_cast<size_t>(type);
  return index < entries.size() ? entries[index] : T();
}

int TimeOrNever(int time) { return time > 0 ? time : -1; }

}  // namespace

void MK_UserInfoForPack::Init() {
  LoadPackShowInfo();
  levelTriedCount = 0;
  loginTime = MK_ConstructUtility::GetTimeStamp();
  Listen<GameStartEvent>(this, &MK_UserInfoForPack::OnPlayLevel);
}

void MK_UserInfoForPack::LoadPackShowInfo() {
  lastShowPackTime = OneForEachKind(DravoPlayerPref::GetIntArray(kPlayer, kShowTimeKey));
  lastShowPackName = OneForEachKind(DravoPlayerPref::GetStringArray(kPlayer, kShowNameKey));
  lastBoughtPackTime = OneForEachKind(DravoPlayerPref::GetIntArray(kPlayer, kBuyTimeKey));
  noPayCount = DravoPlayerPref::GetInt(kPlayer, kNoPayCountKey, 0);
}

void MK_UserInfoForPack::SavePackShowInfo() const {
  DravoPlayerPref::SaveIntArray(kPlayer, kShowTimeKey, lastShowPackTime);
  DravoPlayerPref::SaveStringArray(kPlayer, kShowNameKey, lastShowPackName);
  DravoPlayerPref::SaveIntArray(kPlayer, kBuyTimeKey, lastBoughtPackTime);
  DravoPlayerPref::SaveInt(kPlayer, kNoPayCountKey, noPayCount);
}

int MK_UserInfoForPack::GetLastShowTime(MK_PackType type) const {
  return TimeOrNever(EntryOf(lastShowPackTime, type));
}

int MK_UserInfoForPack::GetBoughtTime(MK_PackType type) const {
  return TimeOrNever(EntryOf(lastBoughtPackTime, type));
}

// A consistent pack shares the special offer's slot here, so kind 4 reads entry 3.
std::string MK_UserInfoForPack::GetLastShowPack(MK_PackType type) const {
  return EntryOf(lastShowPackName, PackTypeHelper::ToSimpleType(type));
}

int MK_UserInfoForPack::currentLevel() const {
  return Torvik::Construct::MK_UserInfoManager::Instance()->Info.Level;
}
