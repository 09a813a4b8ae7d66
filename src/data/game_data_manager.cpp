/*
 * Runs a repeating check for profile changes not yet sent. The check only logs the flag kept by
 * the user info manager and arms its named timer again, so the flag stays set until it is reset.
 */
#include "data/game_data_manager.h"

#include "data/profile/user_info_manager.h"
#include "foundation/time/named_timers.h"

using Torvik::Construct::MK_UserInfoManager;

bool MK_GameDataManager::HasUnsentData() const { return MK_UserInfoManager::Instance()->hasDataChanged; }

void MK_GameDataManager::ResetDataFlag() { MK_UserInfoManager::Instance()->hasDataChanged = false; }

void MK_GameDataManager::CheckSendData() {
  constexpr char kTimer[] = "SendDataTimer";
  Log::Info("add send data timer");
  // Cancelled first, so that an early call starts the wait over.
  MK_TimerUtility::Cancel(kTimer);
  MK_TimerUtility::AddDelay(Owner::Application(), kTimer, _checkSendDataTimer,
                            [] { Instance()->OnCheckSendData(); });
}

void MK_GameDataManager::OnCheckSendData() {
  if (HasUnsentData()) Log::Info("has unsend data");
  CheckSendData();
}
