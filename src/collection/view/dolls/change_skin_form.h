#pragma once

#include <vector>

#include "collection/view/dolls/skin_cell.h"
#include "ui/form.h"

namespace Quillo::UI {

/// A bubble over a doll in the house, to choose among its collected skins.
class UIChangeSkinForm : public UIFormBase {
 public:
  /// `pos` is the doll's place in the house.
  void RefreshCellForm(Vec3 pos, int dollId);
  void RefreshChooseCell();
  void OnChangeSkinButton(int level);

  void Close() override;

  Ref<SceneObject> Root;
  Ref<SceneObject> LayoutRect;
  std::vector<Ref<UIChangeSkinCell>> ChangeSkinCellList;
  const Torvik::Construct::DollInfo* DollInfo = nullptr;

  REFLECT(UIChangeSkinForm, (UIFormBase), Root, LayoutRect, ChangeSkinCellList)

 private:
  void KeepOnScreen();
};

}  // namespace Quillo::UI
