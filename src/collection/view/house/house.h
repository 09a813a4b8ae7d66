#pragma once

#include <optional>
#include <vector>

#include "collection/model/entries.h"
#include "collection/view/house/decoration.h"

namespace Tov::DollHouse {

/// A piece that comes with the house. It stands packed until the player taps it.
class DollsHouseFurniture : public Doll::DecorationBase {
 public:
  void Init(int houseID, const Torvik::Construct::FurniturePlaceInfo& info);
  void ChangeState(Torvik::Construct::FurnitureState state);
  /// Unpacks it, for good.
  void Build(bool playSound);
  bool IsPacked() const;

  void OnStart() override { FX->SetActive(false); }
  void OnPointerClick(const PointerEvent& event) override;

  /// The packed look, the built look, and the effect between them.
  Ref<SceneObject> BoxImage;
  Ref<SceneObject> Sprite;
  Ref<SceneObject> FX;
  float FXDuration = 1.5f;
  int HouseID = -1;
  bool CouldClick = true;
  /// None when the house has no record of it.
  std::optional<Torvik::Construct::FurniturePlaceInfo> FurniturePlaceInfo;

  REFLECT(DollsHouseFurniture, (Doll::DecorationBase), BoxImage, Sprite, FX, FXDuration)
};

struct Furniture {
  int ID = 0;
  Ref<DollsHouseFurniture> FurnitureClass;

  REFLECT(Furniture, (), ID, FurnitureClass)
};

/// One house: its picture, its floor and its furniture. Dragging it pans the camera.
class DollsHouseBase : public Component, public DragHandler {
 public:
  void Init(Camera* raycastCamera);
  void InitFurnitures();
  void OpenAllFurnitures();
  void CloseDollHouse();

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  int HouseID = 0;
  /// Of its picture, in pixels.
  Vec2 HouseSize;
  /// Decorations stand between the top and bottom of the first, and the sides of the second.
  Ref<BoxCollider> Ground;
  Ref<BoxCollider> Boundary;
  std::vector<Furniture> Furnitures;
  const Torvik::Construct::HouseInfo* Info = nullptr;

  REFLECT(DollsHouseBase, (), HouseID, HouseSize, Ground, Boundary, Furnitures)

 private:
  Ref<Camera> DragCamera;
  Vec3 dPos;
};

}  // namespace Tov::DollHouse
