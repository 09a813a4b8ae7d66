#pragma once

#include "puzzle/core/level/level_data.h"

/// Makes a level easier for a player who keeps failing it.
namespace MK_DifficultyControler {

bool ReachedControl(const MK_LevelData::MK_DifficultyControler& difficultyControler, int failedTime);

/// The start-up colours, with a few of them made more common once the switch acts.
MK_LevelData::InitSet GetControlInitSet(const MK_LevelData::InitSet& initSet,
                                        const MK_LevelData::DropControl& dropControl, int failedTime);
/// Gives random entries the listed shares, and the others what is left. 10000 is certainty.
void ReSetDropProp(std::vector<MK_LevelData::DropProp>& DropList, const std::vector<float>& controlList);

// The items that the planted first move makes. None is a plain move.
NodeType GetControlItemType(const MK_LevelData::ItemControl& itemControl, int failedTime);
std::vector<NodeType> GetLevelControlItemTypes(const MK_LevelData::ItemControl& itemControl, bool useCommon,
                                               int limit);
std::vector<NodeType> GetCommonControlItemTypes(const MK_LevelData::ItemControl& itemControl, bool useCommon,
                                                int limit);

/// The weight set by which planes aim; negative for the default one.
int GetPlaneDifficultID(const MK_LevelData::PlaneControl& planeControl);

}  // namespace MK_DifficultyControler
