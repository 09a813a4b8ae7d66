#pragma once

#include "collection/view/dolls/doll.h"
#include "collection/view/house/item.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Quillo::UI {

/// A cell of the bag. It holds a live copy of a doll or an item, which a drag carries into the house.
class UIDecorateCell : public Component, public DragHandler {
 public:
  /// A doll that stands in a house is shown dark, and cannot be dragged.
  void Init(const Torvik::Construct::DollInfo& info, SceneObject* dragObjectRoot);
  void Init(const Torvik::Construct::ItemInfo& info, SceneObject* dragObjectRoot);
  /// Destroys the copy, unless the house has taken it over.
  void ClearCell();
  /// These switch only the copy.
  void Show();
  void Hide();

  void OnLikeBtn();
  /// Offers to fetch the doll from its house.
  void OnUndragButton();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<SceneObject> Root;
  Ref<Button> LikeBtn;
  Ref<SceneObject> LikeNormal;
  Ref<SceneObject> LikeCheck;
  Ref<Text> Count;
  Ref<Button> UndragButton;
  float EnlargeTime = 0.2f;
  int ID = 0;

  REFLECT(UIDecorateCell, (), Root, LikeBtn, LikeNormal, LikeCheck, Count, UndragButton, EnlargeTime,
          OnLikeBtn, OnUndragButton)

 private:
  void Hold(Tov::Doll::MovableDecoration* copy, SceneObject* dragObjectRoot, bool draggable);
  void RefreshLikeBtn(bool isOnBtn);

  /// One pair is set.
  const Torvik::Construct::DollInfo* dollInfo = nullptr;
  Ref<Tov::Doll::DollBase> doll;
  const Torvik::Construct::ItemInfo* itemInfo = nullptr;
  Ref<Tov::Doll::ItemBase> item;

  Ref<Tov::Doll::MovableDecoration> DragTarget;
  Ref<SceneObject> DragObjectRoot;
  Vec3 dPos;
  bool couldDrag = true;
  bool is_dragging_ = false;
};

}  // namespace Quillo::UI
