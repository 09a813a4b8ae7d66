/*
 * Declares the preview form as a chain of template data: the form's settings tie a series to its
 * preview, the preview's settings tie doll ids to cells, and each cell holds a list of skin cells
 * to fill. The series id is passed down to the doll cells, since a doll's chances depend on the
 * series.
 */
#pragma once

#include <vector>

#include "collection/model/entries.h"
#include "engine/anim/curve.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo {

struct TweenMovementData {
  float Delay = 0;
  float Duration = 0;
  float Distance = 0;
  // Written with its namespace because the member takes the type's own name, which C++ can
  // otherwise reject as a change of meaning.
  engine::Curve Curve;

  REFLECT(TweenMovementData, (), Delay, Duration, Distance, Curve)
};

}  // namespace Quillo

namespace Quillo::UI {

struct PreviewDollSkinSprite {
  Rarity SkinRarity = Rarity::Popular;
  const engine::Sprite* Sprite = nullptr;
  Color TextColor;

  REFLECT(PreviewDollSkinSprite, (), SkinRarity, Sprite, TextColor)
};

/// The chance of one skin.
class UIPreviewDollSkinCell : public Component {
 public:
  // The rate is a fraction, where 1 is certain.
  void Init(Rarity rarity, float rate);

  Ref<Image> IconImage;
  Ref<Text> Rate;
  std::vector<PreviewDollSkinSprite> PreviewDollSkinSpriteList;

  REFLECT(UIPreviewDollSkinCell, (), IconImage, Rate, PreviewDollSkinSpriteList)
};

/// A doll, with the chance of each skin that one box of the series can hold.
class UIPreviewDollCell : public Component {
 public:
  void ShowPreviewDoll(const Torvik::Construct::DollInfo& doll, int seriesId);

  Ref<Image> IconImage;
  Ref<Text> DollName;
  std::vector<Ref<UIPreviewDollSkinCell>> UIPreviewDollSkinCellList;
  // Set by ShowPreviewDoll at run time, so it is not reflected.
  int SeriesID = 0;

  REFLECT(UIPreviewDollCell, (), IconImage, DollName, UIPreviewDollSkinCellList)

 private:
  void RefreshSkinCell(const Torvik::Construct::DollInfo& doll);
};

// The cell is hidden when no doll is found for the id.
struct PreviewSetting {
  int DollId = 0;
  Ref<UIPreviewDollCell> Cell;

  REFLECT(PreviewSetting, (), DollId, Cell)
};

class UIBoxPreview : public Component {
 public:
  void ShowPreview(int seriesId);

  std::vector<PreviewSetting> PreviewSettings;

  REFLECT(UIBoxPreview, (), PreviewSettings)
};

struct PreviewBoxSetting {
  int SeriesId = 0;
  Ref<UIBoxPreview> BoxPreview;

  REFLECT(PreviewBoxSetting, (), SeriesId, BoxPreview)
};

/// What a doll box may hold. The template lays out one preview for each series.
class UIBoxPreviewForm : public UIFormBase {
 public:
  void Init(int seriesId);

  void Open(const UIUserData& userData) override;
  void Show() override;
  void Close() override;

  std::vector<PreviewBoxSetting> PreviewBoxSettings;
  Ref<Text> Title;

  REFLECT(UIBoxPreviewForm, (UIFormBase), PreviewBoxSettings, Title)

 private:
  void HidePreviews();

  // No series yet, so that the first Init counts as a change.
  int curSeriesId = -1;
  // Null when the series has no preview in the settings.
  Ref<UIBoxPreview> curPreviewBox;
};

}  // namespace Quillo::UI
