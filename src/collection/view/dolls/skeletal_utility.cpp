/*
 * Changes what a puppet wears by matching slot names against prefixes. Both public ways of
 * dressing parse their entries with GetSlotsChangeDic and hand the pairs to Wear; they differ in
 * whether slots without a match are emptied or left alone.
 */
#include "collection/view/dolls/skeletal_utility.h"

#include "engine/base/strings.h"

namespace Quillo::Skeletal {
namespace {

void Wear(Puppet& puppet, const std::vector<std::pair<std::string, std::string>>& entries,
          bool empty_others) {
  if (puppet.Skin.empty()) puppet.SetSkin("default");
  for (int slot = 0; slot < puppet.SlotCount(); ++slot) {
    const std::string& name = puppet.SlotName(slot);
    const auto entry =
        std::ranges::find_if(entries, [&](const auto& e) { return name.starts_with(e.first); });
    // The attachment is named after the full slot, not the prefix: "hair_poppy" gives slot
    // "hair_back" the attachment "hair_back_poppy". Earlier entries win, so a longer prefix must
    // precede a shorter one that also fits.
    if (entry != entries.end()) {
      puppet.SetAttachment(slot, puppet.FindAttachment(name + "_" + entry->second));
    } else if (empty_others) {
      puppet.SetAttachment(slot, nullptr);
    }
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SkeletalUtility::GetSlotsChangeDic(const Look& slotNamePre) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& entry : slotNamePre) {
    const std::vector<std::string_view> parts = Split(entry, '_');
    if (parts.size() < 2) break;
    // Parts after the second are ignored.
    entries.emplace_back(parts[0], parts[1]);
  }
  return entries;
}

void SkeletalUtility::MultiFindSlotsAndReplace(Puppet* renderer, const Look& slotNamePre) {
  // An empty look leaves the puppet as it is instead of undressing it.
  if (renderer && !slotNamePre.empty()) Wear(*renderer, GetSlotsChangeDic(slotNamePre), true);
}

bool SkeletalUtility::FindSlotAndReplace(Puppet* renderer, const std::string& slotInfo) {
  const auto entries = GetSlotsChangeDic({slotInfo});
  if (!renderer || entries.empty()) return false;
  Wear(*renderer, entries, false);
  return true;
}

}  // namespace Quillo::Skeletal
