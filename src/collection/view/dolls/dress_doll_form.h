#pragma once

#include <optional>
#include <vector>

#include "collection/view/dolls/dressing.h"
#include "engine/ui/scroll_area.h"
#include "ui/form.h"

namespace Quillo::UI {

/// Where a new doll is dressed, piece by piece. It then goes on to the complete-doll form.
class UIDressDollForm : public UIFormBase {
 public:
  void InitDoll(int dollId, int skinId);
  /// Passed on to the complete-doll form.
  void CheckRateUs(RateUsSource source);
  void OnSkipButton();

  void Open(const UIUserData& userData) override;
  void Show() override;
  void PostOutAnim() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<UIDressCell> DressCellTemplate;
  Ref<ScrollArea> Scroll;
  Ref<SceneObject> CellRoot;
  Ref<SceneObject> DollRoot;
  /// Holds what is being dragged.
  Ref<SceneObject> TempRoot;
  Ref<SceneObject> Fx;
  Ref<SceneObject> SkipButtonObject;
  std::vector<Ref<UIDressCell>> DressCells;
  std::vector<Tov::Dress::DressItemBase> ActiveDressCells;
  Ref<Tov::Doll::DollBase> doll;

  REFLECT(UIDressDollForm, (UIFormBase), DressCellTemplate, Scroll, CellRoot, DollRoot, TempRoot, Fx,
          SkipButtonObject, OnSkipButton)

 private:
  void InitDressCell();
  void OnDressUp();
  void OnDressFinish();

  bool CouldSkip = true;
  bool IsCheckRateUs = false;
  RateUsSource Source = RateUsSource::OpenBox;
  Tween closing_;
};

/// Shows a skin that was just collected: a new one to be dressed, a duplicate to be exchanged.
void PresentDoll(int dollId, int skinId, std::optional<RateUsSource> rateUs = {});

}  // namespace Quillo::UI
