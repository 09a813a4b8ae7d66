#pragma once

#include <functional>
#include <vector>

#include "collection/view/bag/decorate_cell.h"
#include "collection/view/bag/decorate_scroll.h"
#include "collection/view/bag/search_form.h"
#include "data/text/text_localization.h"
#include "ui/form.h"
#include "ui/widgets/buttons.h"

namespace Quillo::UI {

class UIDecorateTypeBtnCell : public UICommonTap {
 public:
  DecorateType Type = DecorateType::Doll;
  /// What the bag shows with this tab on, in words.
  Ref<UITextLocalization> Name;

  REFLECT(UIDecorateTypeBtnCell, (UICommonTap), Type, Name)
};

/// The bag from which the house is decorated. Decorate mode lasts while it is open.
class UIDecorateHomeForm : public UIFormBase {
 public:
  void RegisterCloseCallBack(std::function<void()> callback) { CloseCallBack = std::move(callback); }
  /// Shows all of the current tab.
  void Refresh();

  void Show() override;
  void Close() override;
  void PostOutAnim() override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The tabs answer only while their selector is unfolded.
  void OnShowTap();
  void HideTap();
  void OnLikeButton() { ChooseTab(DecorateType::Like); }
  void OnDollButton() { ChooseTab(DecorateType::Doll); }
  void OnItemButton() { ChooseTab(DecorateType::Item); }
  void OnPetButton() { ChooseTab(DecorateType::Pet); }

  void OnLeftBtn() { Step(1); }
  void OnRightBtn() { Step(-1); }
  /// Keeps only the copies near the view active.
  void OnValueChange();
  void OnHideBtn() { SlideBag(!BoxIn); }
  void OnClearButton();
  void OnSearchButton();
  void OnSearchCloseButton();
  void OnDollCollectButton();
  void OnItemCollectButton();

  Ref<Button> BackButton;
  Ref<UIDecorateCell> DerocateCellTemplate;
  Ref<SceneObject> CellRoot;
  std::vector<Ref<UIDecorateCell>> DerocateCells;
  /// Holds what is being dragged.
  Ref<SceneObject> TempRoot;
  Ref<UIDecorateScroll> Scroll;
  Ref<SceneObject> Content;
  Ref<SceneObject> LeftBtn;
  Ref<SceneObject> RightBtn;
  float ScrollTime = 0.2f;
  /// The selector: its animator, the time it takes to unfold, the button that folds it, and its folded look.
  Ref<Animator> TapAnim;
  float InTime = 0;
  Ref<SceneObject> HideBtnObj;
  Ref<SceneObject> ShowObj;
  Ref<Image> ShowObjImage;
  /// The name of the tab that is on, under its picture.
  Ref<UITextLocalization> ShowObjName;
  std::vector<Ref<UIDecorateTypeBtnCell>> DecorateTypeBtnList;
  Ref<UIDecorateSearchPart> DecorateSearchPart;
  Ref<SceneObject> PetTip;
  /// The cells in use.
  int CellCount = 0;

  REFLECT(UIDecorateHomeForm, (UIFormBase), BackButton, DerocateCellTemplate, CellRoot, TempRoot, Scroll,
          Content, LeftBtn, RightBtn, ScrollTime, TapAnim, InTime, HideBtnObj, ShowObj, ShowObjImage,
          ShowObjName, DecorateTypeBtnList, DecorateSearchPart, PetTip, OnShowTap, HideTap, OnLikeButton,
          OnDollButton, OnItemButton, OnPetButton, OnLeftBtn, OnRightBtn, OnValueChange, OnHideBtn,
          OnClearButton, OnSearchButton, OnSearchCloseButton, OnDollCollectButton, OnItemCollectButton)

 private:
  using DollList = std::vector<Torvik::Construct::DollInfo*>;
  using ItemList = std::vector<Torvik::Construct::ItemInfo*>;

  void ChooseTab(DecorateType tab);
  /// The current tab, filtered by the current tag.
  void RebuildCells();
  void RefreshCells(const DollList& dolls, const ItemList& items, const DollList& pets);
  void FitStrip(bool keep_page);
  /// 1 moves the content to the right.
  void Step(float direction);
  void SlideBag(bool in);

  DecorateType _DecorateType = DecorateType::Doll;
  SearchChoice CurTag;
  std::function<void()> CloseCallBack;
  float ScrollCellWidth = 0;
  bool ShowObjActive = false;
  bool BoxIn = true;
  bool IsOnLikeBtn = false;
  /// A rebuild after a drop or a take-back stays where the player had scrolled to.
  bool keep_page_ = false;
};

}  // namespace Quillo::UI
