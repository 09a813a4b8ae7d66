#pragma once

#include <string>
#include <vector>

#include "collection/model/entries.h"
#include "collection/view/house/decoration.h"

namespace Tov::Doll {

class DollBase;

/// A doll as it stands in the house.
class DollSpriteBase : public DecorationSpriteBase {
 public:
  void Init(DollBase* dollParent);
  /// Both put on the doll's skin, but the first complains when there is no doll.
  void InitDoll();
  void RefreshDoll();
  void ShowShy() { DollAnim->SetTrigger("IsShowShy"); }

  Ref<SceneObject> Root;
  Ref<Animator> DollAnim;
  Ref<DollBase> DollParent;

  REFLECT(DollSpriteBase, (DecorationSpriteBase), Root, DollAnim)
};

/// A doll on the interface, where it is also dressed. A new look shows from its next visible frame.
class DollUIBase : public DecorationUIBase {
 public:
  void Init(DollBase* dollParent);
  /// Waits for the dress items of the doll's skin.
  void InitUnderwear();
  void InitDress();
  void RefreshDoll();

  /// Puts on the item that touches the doll, if one does.
  void DressItemDragEnd();
  void DressUp(std::string name);
  void DressUpAll();
  void CheakDressFinish() const;

  void SetActiveState() override;
  void SetDisactiveState() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { ApplyLook(); }
  void OnTriggerEnter(SceneObject& other) override { Touch(other, true); }
  void OnTriggerExit(SceneObject& other) override { Touch(other, false); }

  Ref<SceneObject> Root;
  Ref<DollBase> DollParent;
  /// The name of the object that touches the doll while it is dressed.
  std::string EnterDress;
  std::vector<std::string> WaitDress;

  REFLECT(DollUIBase, (DecorationUIBase), Root)

 private:
  void SetLook(std::vector<std::string> look);
  void ApplyLook();
  bool PutOn(const std::string& name);
  void Touch(const SceneObject& other, bool touching);

  std::vector<std::string> skinSlot;
  bool NeedRefresh = false;
};

/// A doll or a pet, in the house or in a form.
class DollBase : public MovableDecoration {
 public:
  void Init(Camera* raycastCamera, Vec3 position) override;
  void InitSpriteDoll(int skinId);
  void InitUIDollWithUndewear(int skinId);
  void InitUIDollWithDress(int skinId);
  void RefreshDoll();
  /// Everything that it wears in its present skin.
  std::vector<std::string> FullLook() const;
  void DressItemDragEnd() { UIDoll->DressItemDragEnd(); }

  void SwitchToUI() override;
  void SwitchToSprite() override;
  void SetUIActiveState() override { UIDoll->SetActiveState(); }
  void SetUIDisactiveState() override { UIDoll->SetDisactiveState(); }
  void ShowSelectState() override { SelectFx->SetActive(true); }
  void HideSelectState() override { SelectFx->SetActive(false); }
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& event) override;

  Ref<DollSpriteBase> SpriteDoll;
  Ref<DollUIBase> UIDoll;
  Ref<SceneObject> SelectFx;
  const Torvik::Construct::DollInfo* DollInfo = nullptr;
  /// The skin level shown, from 1.
  int SkinId = 1;

  REFLECT(DollBase, (MovableDecoration), SpriteDoll, UIDoll, SelectFx)

 private:
  void FindRecord();
  void InitUIDoll(int skinId);
  void OfferSkins();

  void TakeInterfaceLook() override { InitUIDollWithDress(SkinId); }
  void TakeHouseLook() override { InitSpriteDoll(SkinId); }
  void SetShadowShown(bool shown) override { SpriteDoll->SetShadowShown(shown); }
  void StorePlace(Vec3 place) override;
  void ReturnToBag() override;
  SceneObject* ParentInHouse() const override;
  float SettleTime() const override { return 0.5f; }
};

enum class DressesUpType { Body, outfit, accessory };

struct DollDressesUp {
  int ID = 0;
  std::string Name;
  std::string SpriteName;
  std::string IconName;
  Vec3 LocalPosition;
  int SortingOrder = 0;
  DressesUpType Type = DressesUpType::Body;
};

struct DollUnderwear {
  int ID = 0;
  std::string Name;
  std::string SpriteName;
  int UndressID = 0;
  Vec3 LocalPosition;
  int SortingOrder = 0;
};

}  // namespace Tov::Doll
