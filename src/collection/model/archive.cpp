/*
 * Gives the stored collection its record name and finds a doll's collected skin by level.
 */
#include "collection/model/archive.h"

#include "data/lookup.h"
#include "data/stored_slot.h"

MK_DollsInfo::MK_DollsInfo() : StoredRecord("MK_DollsInfo") {}

namespace Torvik::Construct {

SkinArchiveData* DollArchiveData::FindSkin(int level) {
  return FindBy(CollectSkin, &SkinArchiveData::ID, level);
}

}  // namespace Torvik::Construct
