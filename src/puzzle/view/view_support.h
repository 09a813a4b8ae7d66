#pragma once

#include <functional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/base/strings.h"
#include "engine/scene/registry.h"
#include "foundation/time/timers.h"
#include "fx/audio.h"
#include "puzzle/core/arena.h"
#include "puzzle/core/board/block.h"
#include "puzzle/core/board/board.h"
#include "puzzle/core/level_root.h"
#include "puzzle/core/nodes/node.h"
#include "puzzle/match/eliminate_configuration.h"
#include "puzzle/view/board/block_view.h"
#include "puzzle/view/board/board_view.h"
#include "puzzle/view/effects/effect_player.h"
#include "puzzle/view/nodes/node_view.h"
#include "puzzle/view/switch_configuration.h"

/// What nearly every view's source file needs, in few words. Not for headers.
namespace puzzle_view {

using Effects = MK_GamePuzzleEffect;

inline const MK_SwitchConfiguration& Switching() { return *MK_SwitchConfiguration::Instance(); }
inline const MK_EliminateConfiguration& Eliminating() { return *MK_EliminateConfiguration::Instance(); }

inline void PostSound(const FWEvent& event) { MK_AudioManager::PostEvent(event); }

inline void AfterPuzzleTime(Owner owner, float seconds, std::function<void()> action) {
  StageLogicTimer::Instance()->StartTimer(owner, seconds, std::move(action));
}
inline void AfterFrameTime(Owner owner, float seconds, std::function<void()> action) {
  OrvaneFramework::StageTimer::Instance()->StartTimer(owner, seconds, std::move(action));
}
inline void CallIfSet(const std::function<void()>& callback) {
  if (callback) callback();
}

/// A colour or a direction as part of an effect's name.
template <class Enum>
std::string Word(Enum value) {
  return std::string(EnumName(value));
}
template <class Enum>
std::string LowerWord(Enum value) {
  return ToLower(EnumName(value));
}

/// A rotation in the plane of the screen.
inline Vec3 Turn(float degrees) { return {0, 0, degrees}; }
/// In degrees, anticlockwise from +x.
inline float HeadingOf(Vec3 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

inline Vec3 PlaceOf(const Component* view) { return view->Object()->Position(); }
inline Vec3 PlaceOf(const MK_PuzzleBlockInstance* block) { return PlaceOf(block->SceneBlock); }

/// Puts a pooled object on a cell, at its template's size, on top of one of the board's layers.
inline void PlaceOnCell(SceneObject* object, const MK_PuzzleBlockInstance* block, std::string_view layer) {
  object->SetParent(block->ParentBoard->BoardView->GetGridLayer(layer), false);
  object->SetLocalScale(1);
  object->SetPosition(PlaceOf(block));
}

/// Null for no object, such as an effect that no pool has.
template <class T>
T* ComponentOf(const SceneObject* object) {
  return object ? object->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace puzzle_view
