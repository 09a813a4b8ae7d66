#pragma once

#include <vector>

#include "collection/model/entries.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/form.h"
#include "ui/widgets/buttons.h"

namespace Quillo::UI {

class UIItemCollectTap : public UICommonTap {
 public:
  ::Rarity Rarity = ::Rarity::Popular;

  REFLECT(UIItemCollectTap, (UICommonTap), Rarity)
};

class UIItemCollectCell : public Component {
 public:
  void InitCell(const Torvik::Construct::ItemInfo& info, bool isShowProbability);

  Ref<Image> IconImage;
  Ref<SceneObject> Probability;
  Ref<Text> ProbabilityText;
  /// Of an item that is not owned yet.
  Color UnlockColor;

  REFLECT(UIItemCollectCell, (), IconImage, Probability, ProbabilityText, UnlockColor)
};

/// The album of items, one rarity at a time.
class UIItemCollectForm : public UIFormBase {
 public:
  void Open(const UIUserData& userData) override;
  void Show() override;
  void Init();
  void OnTapBtn(int rarity);
  void SetShowProbability(bool shown) { isShowProbability = shown; }

  std::vector<Ref<UIItemCollectTap>> TapList;
  std::vector<Ref<UIItemCollectCell>> ItemCollectCellList;
  Rarity CurRarity = Rarity::Popular;
  /// Each opening switches it on; change it before `Show`.
  bool isShowProbability = true;

  REFLECT(UIItemCollectForm, (UIFormBase), TapList, ItemCollectCellList, OnTapBtn)

 private:
  void RefreshTap();
};

}  // namespace Quillo::UI
