#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/item_id.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/form.h"

class MK_GameData;

namespace Quillo::UI {

class UITarget;

/// The button of one boost, with its stock, a plus or a tick on its corner.
class UIBoost : public Component {
 public:
  static constexpr int kSelected = -1;

  /// The stock, or `kSelected`.
  void SetBoostState(int count);

  void OnEnable() override;

  Ref<Animator> Anim;
  Ref<Button> Btn;
  Ref<SceneObject> NormalGroup, NormalBg, NormalBgSelect;
  Ref<Image> BoostImage;
  Ref<SceneObject> CornerNum;
  Ref<Text> CornerNumText;
  Ref<SceneObject> CornerPlus, CornerCheck, LockGroup;
  /// On the boost that members get for nothing.
  Ref<SceneObject> FreeTag;
  Ref<Text> FreeCountText;
  /// The state played last.
  std::string AnimName;

  REFLECT(UIBoost, (), Anim, Btn, NormalGroup, NormalBg, NormalBgSelect, BoostImage, CornerNum, CornerNumText,
          CornerPlus, CornerCheck, LockGroup, FreeTag, FreeCountText)
};

/// One boost slot.
struct Boost {
  /// Its id in the purchase sheet.
  std::string BoostID;
  Ref<UIBoost> BoostCell;
  ItemId Type{};
  /// The item that the purchase gives, and the player's stock of it.
  int ID = 0;
  int Count = 0;

  REFLECT(Boost, (), BoostID, BoostCell, Type)
};

struct AdRewardIcon {
  ItemId Item{};
  const Sprite* Icon = nullptr;

  REFLECT(AdRewardIcon, (), Item, Icon)
};

/// Shows the next level's targets, lets the player choose boosts, and starts the level.
/// After a lost level it is the retry screen.
class UIStartLevelForm : public UIFormBase {
 public:
  /// Shows this form, and gives true; or else the form that says why there is no level to play now.
  static bool ShowIfPlayable();

  /// Before `Show`. The keys are "IsRetry" and "BonusQuestId".
  void Init(const UIUserData& userData = {});
  /// Null for a button that is elsewhere.
  SceneObject* GetTutorialButton(HighLightButton button) const;

  void OnPlayBtn() { StartPlay(); }
  void OnRetryBtn() { StartPlay(); }
  void OnClickBoost(int index) { ClickBoost(boosts.at(index), index); }
  void OnClickDisableBoost() {}
  void OnAdBtn();
  void OnCloseBtn() override;

  void Show() override;
  void Close() override;
  void Refocus() override;
  void PostOutAnim() override;

  std::vector<Boost> Boosts;
  std::vector<Ref<UITarget>> Targets;
  Ref<Text> TitleText;
  std::string Title = "LEVEL  ";
  /// Shown on the retry screen.
  Ref<SceneObject> Character;
  /// Blocks the form while it leaves.
  Ref<SceneObject> MaskTop;
  /// The buttons without the video offer, and with it.
  Ref<SceneObject> SingleButton, PlayBtn1, RetryBtn1;
  Ref<SceneObject> MultiButton, PlayBtn2, RetryBtn2;
  Ref<Image> AdIconImage;
  std::vector<AdRewardIcon> AdIconList;
  Ref<SceneObject> AdButton, FreeButton;
  bool IsRetry = false;
  bool IsPlay = false;
  bool IsClose = false;
  /// A bit of `boosts` for each chosen slot.
  int selectedBoost = 0;
  /// The item that the video gives.
  int AdReward = 0;

  REFLECT(UIStartLevelForm, (UIFormBase), Boosts, Targets, TitleText, Title, Character, MaskTop, SingleButton,
          PlayBtn1, RetryBtn1, MultiButton, PlayBtn2, RetryBtn2, AdIconImage, AdIconList, AdButton,
          FreeButton, OnPlayBtn, OnRetryBtn, OnAdBtn)

 private:
  static constexpr std::array boosts{1, 2, 4};

  void InitAsStartLevel() { ShowButtons(false); }
  void InitAsRetryLevel() { ShowButtons(true); }
  void ShowButtons(bool retry);
  void InitBoost();
  void RefreshInspector();
  void CheckVideoButton();
  void ClickBoost(int bit, int index);
  void BuyBoost(int index);
  void OnVideoSuccess();
  void AddItemAndAdCount();
  void StartPlay();
  void ComeForward();

  int level = 0;
  std::shared_ptr<const MK_GameData> levelData;
};

}  // namespace Quillo::UI
