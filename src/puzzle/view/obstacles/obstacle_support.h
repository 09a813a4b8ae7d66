#pragma once

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "puzzle/view/view_support.h"

/// What the obstacles' views share. Not for headers.
namespace puzzle_view {

// Lifetimes of effects, in seconds.
inline constexpr float kBriefEffect = 1;
inline constexpr float kLongEffect = 5;

/// Empty outside the list.
inline std::string NameAt(const std::vector<std::string>& names, int index) {
  return index >= 0 && index < std::ssize(names) ? names[index] : std::string();
}

/// The entry nearest to `index`; a blank one from an empty list.
template <class T>
T NearestAt(const std::vector<T>& list, int index) {
  return list.empty() ? T() : list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

/// From its start. An empty name plays nothing.
inline void PlayClip(Animator* rig, const std::string& clip) {
  if (!clip.empty()) rig->Play(clip, 0);
}

/// Without an order, the rig draws with the layer that it is in.
inline void SetRenderOrder(const Animator* rig, std::optional<int> order) {
  for (Drawable* part : rig->Object()->GetComponentsInChildren<Drawable>(true)) part->SortingOrder = order;
}

inline int TopLayerOrder() { return MK_GameMain::Instance()->TopLayer->GetComponent<Canvas>()->SortingOrder; }

/// Runs `pop` after a wait on `clock`, which is `AfterFrameTime` or `AfterPuzzleTime`. If the view has lost
/// its node by then, only `done` is called.
inline void PopLater(decltype(AfterFrameTime) clock, MK_GamePuzzleNode* view, float seconds,
                     MK_GamePuzzleNode::Done done, MK_GamePuzzleNode::AnimWithCallBack pop) {
  clock(LevelOwner(), seconds, [view, use = Owner(view), done = std::move(done), pop = std::move(pop)] {
    use.IsAlive() && view->NodeInstance ? pop(done) : CallIfSet(done);
  });
}

}  // namespace puzzle_view
