/*
 * Eases a level according to how often the player has failed it. ReachedControl gates the colour
 * and item controls by the failure count, while the plane control makes its own test on the count
 * in the user's profile. Colours are eased by reweighting a copy of the start-up set, and items
 * come from a weighted draw.
 */
#include "puzzle/core/level/difficulty.h"

#include <algorithm>
#include <numeric>

#include "data/profile/user_info_manager.h"
#include "engine/base/log.h"
#include "foundation/random.h"

namespace MK_DifficultyControler {
namespace {

int Failures() { return Torvik::Construct::MK_UserInfoManager::Instance()->Info.FailedTime; }

}  // namespace

bool ReachedControl(const MK_LevelData::MK_DifficultyControler& difficultyControler, int failedTime) {
  const auto& [on, first, period] = difficultyControler;
  // With a first of 3 and a period of 2 this acts at 3, 5 and 7 failures; with a period below 1,
  // at 3 and each one after.
  return on && failedTime >= first && (period < 1 || (failedTime - first) % period == 0);
}

MK_LevelData::InitSet GetControlInitSet(const MK_LevelData::InitSet& initSet,
                                        const MK_LevelData::DropControl& dropControl, int failedTime) {
  if (!ReachedControl(dropControl.Controler, failedTime)) return initSet;
  MK_LevelData::InitSet eased = initSet.DeepColone();
  ReSetDropProp(eased.List, dropControl.DropControlList);
  // One colour alone would match whatever falls on it, and the board would never rest.
  const auto dropping = std::ranges::count_if(
      eased.List, [](const MK_LevelData::DropProp& colour) { return colour.ForceWeight > 0; });
  if (dropping >= 2) return eased;
  Log::Warning("[DifficultyControler] The eased colours leave {} to drop, so the level's own colours drop",
               dropping);
  return initSet;
}

void ReSetDropProp(std::vector<MK_LevelData::DropProp>& DropList, const std::vector<float>& controlList) {
  constexpr float kCertain = 10000;
  SortAlgorithm::Shuffle(DropList);
  // For shares {0.5} and shuffled weights 2, 1 and 3, the first becomes 5000, and the others split
  // the remaining half by their old weights into 1250 and 3750.
  const float share_left = std::max(0.f, 1 - std::accumulate(controlList.begin(), controlList.end(), 0.f));
  float rest = 0;
  for (size_t i = controlList.size(); i < DropList.size(); ++i) rest += DropList[i].ForceWeight;
  for (size_t i = 0; i < DropList.size(); ++i) {
    float& weight = DropList[i].ForceWeight;
    if (i < controlList.size()) {
      weight = controlList[i] * kCertain;
    } else if (rest > 0) {
      weight = share_left * (weight / rest) * kCertain;
    }
  }
}

NodeType GetControlItemType(const MK_LevelData::ItemControl& itemControl, int failedTime) {
  if (!ReachedControl(itemControl.Controler, failedTime)) return NodeType::None;
  float total = 0;
  for (const auto& item : itemControl.ItemControlList) total += item.Weight;
  float draw = OrvaneFramework::TorvikRandom::Range(0.f, total);
  for (const auto& item : itemControl.ItemControlList) {
    // Weights of 1 and 3 with a draw of 2.5 leave 1.5 after the first item and -1.5 after the
    // second, which is chosen. Weights that are all 0 give None.
    draw -= item.Weight;
    if (draw < 0) return item.ItemType;
  }
  return NodeType::None;
}

std::vector<NodeType> GetLevelControlItemTypes(const MK_LevelData::ItemControl& itemControl, bool, int) {
  return {GetControlItemType(itemControl, Failures())};
}

std::vector<NodeType> GetCommonControlItemTypes(const MK_LevelData::ItemControl&, bool, int) {
  return {NodeType::None};
}

int GetPlaneDifficultID(const MK_LevelData::PlaneControl& planeControl) {
  const auto& [on, first, period] = planeControl.Controler;
  if (!on || Failures() < first) return -1;
  const int id = period == 0 ? 0 : (Failures() - first) / period;
  // With a first of 3 and a period of 2, 8 failures give 5 / 2 = 2; the cap holds it to the last
  // entry, and an empty list gives -1.
  return std::min(id, static_cast<int>(planeControl.PlaneIDList.size()) - 1);
}

}  // namespace MK_DifficultyControler
