/*
 * Names the two stored records and starts the player's new day, saving each daily field right
 * after changing it.
 */
#include "data/profile/user_info.h"

#include "data/stored_slot.h"

MK_UserInfo::MK_UserInfo() : StoredRecord("MK_UserInfo") {}

void MK_UserInfo::UpdateDayInfos() {
  PaidAmountToday = 0;
  SavePaidAmountToday();
  ShareCountToday = 0;
  SaveShareCountToday();
  SessionCountToday = 0;
  SaveSessionCountToday();
  ++LoginDays;
  SaveLoginDays();
}

MK_UserSetting::MK_UserSetting() : StoredRecord("MK_UserSetting") {}
