#pragma once

#include <optional>
#include <vector>

#include "collection/view/house/decoration.h"
#include "foundation/singleton.h"

namespace Tov::Doll {
class DollBase;
class ItemBase;
}  // namespace Tov::Doll

namespace Tov::Decorate {

struct DecorateResult {
  bool CouldPlace = false;
  /// Where it would rest, with its drawing depth. Where it is now, when it cannot be placed.
  Vec3 PlacePos;
};

/// Decides where dropped dolls and items rest in the shown house, and moves them between house and bag.
class DecorateManager : public SimpleSingleton<DecorateManager> {
 public:
  /// While the bag is open, decorations are carried under `uiDollRoot`, over the interface.
  void StartDecorate(SceneObject* uiDollRoot);
  void EndDecorate();
  /// Lists the house's decorations, except that one, and gives them the mode's state.
  void RefreshDecoration(const Doll::DecorationBase* decoration);

  /// Whether the shown house lacks it.
  static bool IsNewDecoration(const Doll::DecorationBase& decoration);
  /// A full house also warns the player.
  DecorateResult GetPlacePosition(const Doll::DecorationBase& decoration, bool isNewPlace);
  DecorateResult GetPlaceResult(const Doll::DecorationBase& decoration) {
    return GetPlacePosition(decoration, IsNewDecoration(decoration));
  }

  /// Ends a drag out of the bag. The house takes the copy over if there is a place for it.
  void PutDoll(Doll::DollBase& doll, const PointerEvent& endDragPointer);
  void PutItem(Doll::ItemBase& item, const PointerEvent& endDragPointer);
  static void TakeBackDoll(Doll::DollBase& doll);
  static void TakeBackItem(Doll::ItemBase& item);

  static Tween DecorationFall(const Doll::DecorationBase& decoration, Vec3 targetPos);
  static float GetFallTime(Vec3 curPos, Vec3 targetPos);

  static inline ThisRun<std::vector<Ref<Doll::DecorationBase>>> DecorationList;
  static inline Ref<SceneObject> UIDollRoot;
  static inline ThisRun<bool> IsInDecorateMode{false};

 private:
  std::optional<Vec3> PlaceUnder(const PointerEvent& pointer, const Doll::MovableDecoration& decoration);
};

}  // namespace Tov::Decorate
