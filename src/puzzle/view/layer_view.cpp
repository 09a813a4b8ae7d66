/*
 * Registers the base layer view, whose death unloads its own object.
 */
#include "puzzle/view/layer_view.h"

#include "engine/scene/registry.h"
#include "puzzle/core/level_root.h"

REGISTER_COMPONENT(MK_GamePuzzleState);

void MK_GamePuzzleState::OnDead() { MK_GameMain::UnloadObject(Object()); }
