/*
 * Declares an item as one component that holds two parts, one for each look. ItemBase answers the
 * calls of MovableDecoration by passing them to the part concerned, and the parts point back to it
 * through `ItemParent`. Both parts must be assigned before use, since the forwarding methods do
 * not check them.
 */
#pragma once

#include "collection/model/entries.h"
#include "collection/view/house/decoration.h"
#include "engine/ui/image.h"

namespace Tov::Doll {

class ItemBase;

class ItemSpriteBase : public DecorationSpriteBase {
 public:
  void Init(ItemBase* itemParent);
  void InitItem();

  Ref<SceneObject> Sprite;
  // Null until Init. InitItem logs an error and leaves the sprite alone without it.
  Ref<ItemBase> ItemParent;

  REFLECT(ItemSpriteBase, (DecorationSpriteBase), Sprite)
};

class ItemUIBase : public DecorationUIBase {
 public:
  void Init(ItemBase* itemParent);
  void InitItem();
  /// Puts the picture as the template has it, which suits a cell of the bag.
  void SetDeviation();
  /// Puts it as it stands in the house.
  void SetOriginal();

  void SetActiveState() override;
  void SetDisactiveState() override;
  void OnCreate() override;
  void OnTriggerEnter(SceneObject& other) override;
  void OnTriggerExit(SceneObject& other) override;

  Ref<engine::Image> Image;
  Ref<ItemBase> ItemParent;

  REFLECT(ItemUIBase, (DecorationUIBase), Image)

 private:
  // The object of `Image`, filled in by OnCreate; SetDeviation and SetOriginal need it.
  Ref<SceneObject> ImageRectTransform;
  // The template's layout as OnCreate found it, to which SetDeviation returns.
  Vec2 AnchoredPosition;
  Vec3 Scale{1};
};

/// A thing from a box, to furnish a house with.
class ItemBase : public MovableDecoration {
 public:
  void Init(Camera* raycastCamera, Vec3 position) override;
  void InitSpriteItem();
  void InitUIItem();

  void SwitchToUI() override;
  void SwitchToSprite() override;
  void SetUIActiveState() override { UIItem->SetActiveState(); }
  void SetUIDisactiveState() override { UIItem->SetDisactiveState(); }
  void OnPointerClick(const PointerEvent& event) override;

  Ref<ItemSpriteBase> SpriteItem;
  Ref<ItemUIBase> UIItem;
  // Borrowed records, not freed here. `ItemInfo` is null before the lookup, and after it when the
  // name is unknown.
  const Torvik::Construct::ItemInfo* ItemInfo = nullptr;
  const Torvik::Construct::ItemSeriesInfo* ItemSeriesInfo = nullptr;

  REFLECT(ItemBase, (MovableDecoration), SpriteItem, UIItem)

 private:
  void FindRecords();

  void TakeInterfaceLook() override;
  void TakeHouseLook() override;
  void SetShadowShown(bool shown) override { SpriteItem->SetShadowShown(shown); }
  void StorePlace(Vec3 place) override;
  void ReturnToBag() override;
  SceneObject* ParentInHouse() const override;
  float SettleTime() const override { return 0.2f; }
};

}  // namespace Tov::Doll
