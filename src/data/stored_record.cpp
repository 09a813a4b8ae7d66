/*
 * Runs one operation over the slots of a record, in the order they were bound.
 */
#include "data/stored_record.h"

void StoredRecord::InitFromUserData() {
  for (const auto& slot : slots_) slot->Load();
}

void StoredRecord::SaveAllData() const {
  for (const auto& slot : slots_) slot->Save();
}

void StoredRecord::DeleteAllData() const {
  for (const auto& slot : slots_) slot->Delete();
}
