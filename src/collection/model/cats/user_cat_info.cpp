/*
 * Counts progress on cat tasks by task type and goal; every change is saved at once, and naming an
 * unknown type adds a record for it.
 */
#include "collection/model/cats/user_cat_info.h"

#include "data/numbers.h"
#include "data/stored_slot.h"

MK_UserCatInfo::MK_UserCatInfo() : StoredRecord("UserCatInfo") {}

void MK_UserCatInfo::IncreaseCatTaskForType(int TypeId, int Value) {
  for (auto& [goal, count] : TaskRecordDict[TypeId].RecordList) count = SaturatingAdd(count, Value);
  SaveTaskRecordDict();
}

void MK_UserCatInfo::ResetCatTaskForType(int TypeId) {
  for (auto& [goal, count] : TaskRecordDict[TypeId].RecordList) count = 0;
  SaveTaskRecordDict();
}

void MK_UserCatInfo::ResetCatTaskForType(int GoalId, int TypeId) {
  TaskRecordDict[TypeId].RecordList[GoalId] = 0;
  SaveTaskRecordDict();
}

int MK_UserCatInfo::GetCatTaskForType(int GoalId, int TypeId) {
  // A pair not seen before is added with 0, in memory only until the next save.
  return TaskRecordDict[TypeId].RecordList[GoalId];
}
