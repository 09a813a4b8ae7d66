#pragma once

#include <vector>

#include "collection/model/entries.h"
#include "collection/view/dolls/doll.h"
#include "collection/view/house/house.h"
#include "collection/view/house/item.h"

class MainView;

/// Shows the current house, with its furniture and whatever the player has put in it.
class ShowHouseView : public Component {
 public:
  /// Opens the house chooser instead, when there is no current house.
  void Init(::MainView* mainView);
  void EnterNewDollHouse(bool isShowChanegAnim);

  /// Takes over a copy from the bag, and lets it fall into its place.
  void AddDoll(Tov::Doll::DollBase& doll, Vec3 place);
  void AddItem(Tov::Doll::ItemBase& item, Vec3 place);
  void DeleteDoll(Tov::Doll::DollBase& doll);
  void DeleteItem(Tov::Doll::ItemBase& item);
  /// Dolls, then items, then furniture.
  std::vector<Tov::Doll::DecorationBase*> Decorations() const;

  void OpenCurHouseAllFurnitures();
  /// Also when no house is shown.
  bool IsCurHouseBuildFurnitureFinish() const;
  /// The shown house's pieces that are still parcels, in sight or not.
  int PackedFurnitureCount() const;

  void OnEnable() override;
  void OnDisable() override;

  Ref<SceneObject> HouseRoot;
  Ref<SceneObject> DollRoot;
  Ref<SceneObject> ItemRoot;
  int CurHouse_ID = 0;
  Ref<Tov::DollHouse::DollsHouseBase> CurHouse;
  std::vector<Ref<Tov::Doll::DollBase>> CurDollList;
  std::vector<Ref<Tov::Doll::ItemBase>> CurItemList;
  std::vector<Ref<Tov::DollHouse::DollsHouseFurniture>> CurFurniture;

  REFLECT(ShowHouseView, (), HouseRoot, DollRoot, ItemRoot)

 private:
  void InitHouse(bool isShowChanegAnim);
  void LoadHouse();
  void InitDoll();
  void InitItem();
  void RefreshDecorations();
  void OnChangeHouseEvent();
  static void CheckVideo();

  Ref<::MainView> MainView;
  Ref<Camera> curCamera;
  const Torvik::Construct::HouseInfo* houseInfo = nullptr;
};
