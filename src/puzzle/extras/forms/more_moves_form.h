#pragma once

#include "data/text/text_localization.h"
#include "puzzle/extras/forms/target_cells.h"
#include "ui/form.h"

namespace Config {
struct BuyStepsData;
}

namespace Quillo::UI {

/// Offers more moves to a level that has run out, for coins or a video. Closing it loses the level.
class UIMoreMovesForm : public UIFormBase {
 public:
  /// The sheet counts purchases from 1.
  static int GetRealIndex(int purchase) { return purchase + 1; }

  void OnContinueButton();
  void OnAdBtn();
  /// The first press only shows the nudge.
  void OnCloseBtn() override;

  void Open(const UIUserData& userData) override;
  void Show() override;
  void Close() override;
  void Refocus() override;
  void PreInAnim() override;
  void PostInAnim() override;
  void PostOutAnim() override;

  std::vector<Ref<UIMoreMovesTarget>> Targets;
  Ref<Text> CostText;
  /// The nudge.
  Ref<SceneObject> TalkBubble;
  /// What shows without the video offer, and with it.
  Ref<SceneObject> SingleButton, MultiButton;
  Ref<SceneObject> AdButton, FreeButton;
  Ref<UITextLocalization> FreeButtonTagText;
  /// Null when the sheet lacks the row: then there is nothing to buy.
  const Config::BuyStepsData* BuyStepsData = nullptr;
  bool IsBuyMoreStep = false;
  int index = 0;
  bool isFirstExit = true;
  bool IsClose = false;

  REFLECT(UIMoreMovesForm, (UIFormBase), Targets, CostText, TalkBubble, SingleButton, MultiButton, AdButton,
          FreeButton, FreeButtonTagText, OnContinueButton, OnAdBtn)

 private:
  void InitTarget() { ShowTargets(Targets, RunningTargets()); }
  void CheckVideoButton();
  void Accept(int price);
  void OnVideoSuccess();
};

}  // namespace Quillo::UI
