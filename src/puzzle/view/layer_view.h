#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "puzzle/core/types.h"
#include "puzzle/match/poppable.h"

class MK_PuzzleState;

/// The view of an obstacle layer. It decides nothing: it shows the life that its model has left, and returns
/// to its pool when the layer is gone. As it stands, it suits a layer whose look never changes.
class MK_GamePuzzleState : public Component {
 public:
  using Done = std::function<void()>;

  virtual void Reset(int /*life*/) {}
  virtual void OnDead();
  /// `param` is the life that is left or, for a brick, its standing sides. `popFinish` may be empty.
  virtual void Pop(int /*param*/, Done /*popFinish*/) {}
  virtual void DoInfluenceAni(const InfluenceParam&) {}
  virtual void SetSortLayer(int /*order*/) {}

  // For a layer that follows its node.
  virtual void BeginDrop() {}
  virtual void DoFadeIn(float /*duration*/) {}
  virtual void PlayCannotSwitchBounceAnimation(PuzzleDir) {}

  Ref<Image> image;
  MK_PuzzleState* logicState = nullptr;

  REFLECT(MK_GamePuzzleState, (), image)
};
