/*
 * Shows what a box of one series can hold, with the odds of each skin. The form picks the preview
 * laid out for the series, the preview fills a cell for each doll it finds, and the doll's cell
 * works out the chances with ChancesOf and spreads them over its skin cells. Init has to follow
 * Open, which hides the previews.
 */
#include "collection/view/box/box_preview_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/collection_assets.h"
#include "collection/view/events.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"

namespace Quillo::UI {
namespace {

using namespace Torvik::Construct;

struct Chance {
  Rarity rarity;
  float rate;
};

std::vector<Chance> ChancesOf(const DollInfo& doll, int series_id) {
  const auto* collection = DollDateManager::Instance();
  const SeriesInfo* series = collection->GetSeriesInfo(series_id);
  const bool is_super = series && series->Is(SeriesType::Super);

  std::vector<Chance> chances;
  float sum = 0;
  for (size_t i = 0; i < std::min(doll.Config->Rarity.size(), doll.Config->SkinWeight.size()); ++i) {
    const Chance weighed{static_cast<Rarity>(doll.Config->Rarity[i]),
                         static_cast<float>(doll.Config->SkinWeight[i])};
    // Left out of the sum too, so the other skins share the doll's whole chance between them.
    if (is_super && weighed.rarity == Rarity::Popular) continue;
    chances.push_back(weighed);
    sum += weighed.rate;
  }
  const auto total = static_cast<float>(collection->GetSeriesTotalWeight(series_id));
  // With nothing to weigh, the doll is shown as a certain Popular, which also keeps the divisions
  // below from dividing by 0.
  if (sum == 0 || total == 0) return {{Rarity::Popular, 1}};
  const float of_doll = static_cast<float>(collection->GetDollWeightInSeries(series_id, doll.ID)) / total;
  // A doll of weight 20 in a series of 100 has 0.2; skin weights of 3 and 1 split that into 0.15
  // and 0.05.
  for (Chance& chance : chances) chance.rate = of_doll * (chance.rate / sum);
  return chances;
}

}  // namespace

REGISTER_COMPONENT(UIPreviewDollSkinCell);
REGISTER_COMPONENT(UIPreviewDollCell);
REGISTER_COMPONENT(UIBoxPreview);
REGISTER_COMPONENT(UIBoxPreviewForm);

void UIPreviewDollSkinCell::Init(Rarity rarity, float rate) {
  const auto* look = FindBy(PreviewDollSkinSpriteList, &PreviewDollSkinSprite::SkinRarity, rarity);
  // A rarity with no entry in the list gets no picture, and its rate is drawn in the clear colour.
  IconImage->Picture = look ? look->Sprite : nullptr;
  Rate->FaceColor = look ? look->TextColor : Color::Clear();
  Rate->Value = Percent(rate);
}

void UIPreviewDollCell::ShowPreviewDoll(const DollInfo& doll, int seriesId) {
  // RefreshSkinCell reads it, so it is set first.
  SeriesID = seriesId;
  IconImage->Picture = DollsHouseUtil::LoadIcons(IconType::Dolls, doll.ID);
  DollName->Value = doll.Config->NameString;
  RefreshSkinCell(doll);
}

void UIPreviewDollCell::RefreshSkinCell(const DollInfo& doll) {
  const std::vector<Chance> chances = ChancesOf(doll, SeriesID);
  FillCells(UIPreviewDollSkinCellList, chances.size(), [&](UIPreviewDollSkinCell& cell, int index) {
    cell.Init(chances[index].rarity, chances[index].rate);
  });
}

void UIBoxPreview::ShowPreview(int seriesId) {
  for (const PreviewSetting& setting : PreviewSettings) {
    const DollInfo* doll = DollDateManager::Instance()->GetDollInfo(setting.DollId);
    setting.Cell->Object()->SetActive(doll);
    if (doll) setting.Cell->ShowPreviewDoll(*doll, seriesId);
  }
}

void UIBoxPreviewForm::Init(int seriesId) {
  // Only a change of series rebuilds the preview. The same series again just needs the preview
  // that Open hid to be switched back on.
  if (std::exchange(curSeriesId, seriesId) != seriesId) {
    HidePreviews();
    if (const SeriesInfo* series = DollDateManager::Instance()->GetSeriesInfo(seriesId))
      Title->Value = series->Name;
    const auto* setting = FindBy(PreviewBoxSettings, &PreviewBoxSetting::SeriesId, seriesId);
    curPreviewBox = setting ? setting->BoxPreview.Get() : nullptr;
    if (curPreviewBox) curPreviewBox->ShowPreview(seriesId);
  }
  if (curPreviewBox) curPreviewBox->Object()->SetActive(true);
}

void UIBoxPreviewForm::Open(const UIUserData&) { HidePreviews(); }

void UIBoxPreviewForm::Show() {
  UIFormBase::Show();
  Raise(HideBoxEvent());
}

void UIBoxPreviewForm::Close() {
  UIFormBase::Close();
  Raise(ShowBoxEvent());
}

void UIBoxPreviewForm::HidePreviews() {
  for (const PreviewBoxSetting& setting : PreviewBoxSettings) setting.BoxPreview->Object()->SetActive(false);
}

}  // namespace Quillo::UI
