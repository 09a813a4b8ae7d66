#pragma once

#include <vector>

#include "collection/view/dolls/skin_cell.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo::UI {

/// A doll of the album, with a badge for each skin. It is a silhouette until it is owned.
class UIDollCollectCell : public Component {
 public:
  void ShowDoll(const Torvik::Construct::DollInfo& info);

  Ref<SceneObject> NotActiveBg;
  Ref<SceneObject> ActiveBg;
  Ref<Image> IconImage;
  Ref<Text> DollName;
  Color LockTextColor;
  Color UnlockTextColor;
  Color LockColor;
  std::vector<Ref<UISkinCell>> SkinCellList;

  REFLECT(UIDollCollectCell, (), NotActiveBg, ActiveBg, IconImage, DollName, LockTextColor, UnlockTextColor,
          LockColor, SkinCellList)

 private:
  void RefreshSkinCell(const Torvik::Construct::DollInfo& info);
};

/// The dolls of one series.
class UIDollCollectGroup : public Component {
 public:
  void ShowDollCollect(const Torvik::Construct::SeriesInfo& series);
  /// Puts on the look of a complete series. The entry state of its animator calls this too.
  void OnShow();

  Ref<Animator> Anim;
  Ref<SceneObject> NormalGroup;
  Ref<SceneObject> FinishGroup;
  Ref<Text> NormalTitle;
  Ref<Text> FinishTitle;
  std::vector<Ref<UIDollCollectCell>> DollCollectCellList;
  bool IsFinish = false;

  REFLECT(UIDollCollectGroup, (), Anim, NormalGroup, FinishGroup, NormalTitle, FinishTitle,
          DollCollectCellList, OnShow)

 private:
  void FitRow();

  /// The width that the template gives the row of cards.
  float row_room_ = 0;
};

/// The album of the general doll series.
class UIDollCollectForm : public UIFormBase {
 public:
  void Open(const UIUserData&) override { Init(); }
  void Init();

  std::vector<Ref<UIDollCollectGroup>> DollCollectGroups;

  REFLECT(UIDollCollectForm, (UIFormBase), DollCollectGroups)
};

}  // namespace Quillo::UI
