#pragma once

#include <string>
#include <vector>

#include "collection/model/collection_types.h"
#include "engine/ui/image.h"
#include "ui/form.h"

namespace Tov::Doll {
class DollBase;
}

namespace Quillo::UI {

class SpriteText;

struct RaritySetting {
  ::Rarity Rarity = ::Rarity::Popular;
  Ref<SceneObject> RarityGroup;
  const engine::Sprite* Sprite = nullptr;

  REFLECT(RaritySetting, (), Rarity, RarityGroup, Sprite)
};

/// Presents a doll that the player has just won. A duplicate turns into coins before the form closes.
class UICompleteDollForm : public UIFormBase {
 public:
  void InitDoll(int dollId, int skinId);
  /// Takes over a doll that was just dressed.
  void InitDoll(Tov::Doll::DollBase* doll);
  void CheckRateUsWhenClose(RateUsSource source);
  void ShowDollPart() { isInCoinModel = false; }
  void ShowCoinPart();
  void InitCoinPart();

  void Open(const UIUserData& userData) override;
  void PreInAnim() override;
  /// For a duplicate, the first call shows its worth and the second exchanges it.
  void Close() override;
  void PostOutAnim() override;

  std::vector<RaritySetting> RaritySettingList;
  Ref<Image> FlagImage1;
  Ref<Image> FlagImage2;
  Ref<SceneObject> DollRoot;
  Ref<Text> DollName;
  Ref<SceneObject> DollPart;
  Ref<SceneObject> CoinPart;
  Ref<Image> BonusImage;
  Ref<SpriteText> BonusCount;
  /// The pattern of a flying coin, and the parent of its copies.
  Ref<SceneObject> GoldEffect;
  Ref<SceneObject> GoldEffectRoot;
  int GoldEffectCount = 5;
  /// The start, the control point and the end of their curve.
  Ref<SceneObject> CoinPos1;
  Ref<SceneObject> CoinCtrlPos;
  Ref<SceneObject> CoinPos2;

  REFLECT(UICompleteDollForm, (UIFormBase), RaritySettingList, FlagImage1, FlagImage2, DollRoot, DollName,
          DollPart, CoinPart, BonusImage, BonusCount, GoldEffect, GoldEffectRoot, GoldEffectCount, CoinPos1,
          CoinCtrlPos, CoinPos2)

 private:
  void ShowDoll();
  void ShowRarity();
  void ShowBonus(bool shown);
  void FlyCoins();
  void FlyCoin(int shown_on_arrival);
  void Leave(std::string outAnim);

  Ref<Tov::Doll::DollBase> _doll;
  int GoldCount = 0;
  bool isInCoinModel = false;
  bool IsCheckRateUs = false;
  RateUsSource Source = RateUsSource::OpenBox;
};

}  // namespace Quillo::UI
