/*
 * Runs the bag: a tab and a search tag choose the dolls, items or pets, and the cells are refilled
 * from the collection data. Show picks the tab, starts decorate mode and fills the strip; Close
 * ends the mode. Cells and dialogs reach the form through events, which slide the bag out and in,
 * refill it in place or change the tag. A refill fits the scroll strip a moment later, and the
 * arrows and the culling of copies work from that fit.
 */
#include "collection/view/bag/decorate_home_form.h"

#include <algorithm>
#include <variant>

#include "app/app_events.h"
#include "collection/model/doll_date_manager.h"
#include "collection/view/albums/item_collect_form.h"
#include "collection/view/events.h"
#include "collection/view/house/decorate_manager.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "tutorial/tutorial_manager.h"
#include "ui/dialogs/warning_form.h"
#include "ui/ui_manager.h"

namespace Quillo::UI {
namespace {

using namespace Torvik::Construct;
using Tov::Decorate::DecorateManager;

/// While a lesson runs, the friend just given stands first among her kind, where the lesson's finger starts
/// its drag: the finger would else take the doll a new player starts with, who is the lesson's guide herself.
DollDateManager::DollList FriendFirst(DollDateManager::DollList dolls) {
  if (!TutorialManager::IsTutorialRunning()) return dolls;
  const auto given = std::ranges::find(dolls, DollDateManager::Instance()->GetLastGivenDollInfo());
  // Moves one entry to the front and keeps the order of the others: A, B, C, D with C given
  // becomes C, A, B, D. If she is not in the list, it stays as it was.
  if (given != dolls.end()) std::rotate(dolls.begin(), given, given + 1);
  return dolls;
}

std::string_view ClearQuestion(DecorateType tab) {
  switch (tab) {
    case DecorateType::Like:
      return "DECORATE_CLEAN_LOVE";
    case DecorateType::Doll:
      return "DECORATE_CLEAN_DOLL";
    case DecorateType::Item:
      return "DECORATE_CLEAN_FURNITURE";
    case DecorateType::Pet:
      return "DECORATE_CLEAN_PET";
  }
  Log::Error("[DecorateHomeForm] DecorateType {0} not exist!", static_cast<int>(tab));
  return {};
}

/// The tab that holds the doll or pet.
DecorateType TabOf(const DollInfo* doll) {
  // With no doll given, the answer is the doll tab.
  const bool pet = doll && doll->Config->Type == static_cast<int>(DollType::Pet);
  return pet ? DecorateType::Pet : DecorateType::Doll;
}

}  // namespace

REGISTER_COMPONENT(UIDecorateTypeBtnCell);
REGISTER_COMPONENT(UIDecorateHomeForm);

void UIDecorateHomeForm::Refresh() {
  if (_DecorateType == DecorateType::Like) {
    DecorateSearchPart->Hide();
  } else {
    // A tag does not outlive a change of tab. The liked tab has no search and ignores the tag.
    CurTag.reset();
    DecorateSearchPart->Init(CurTag);
  }
  RebuildCells();
  // Must follow the rebuild, which sets CellCount.
  PetTip->SetActive(_DecorateType == DecorateType::Pet && CellCount == 0);
}

void UIDecorateHomeForm::Show() {
  UIFormBase::Show();
  BoxIn = true;
  IsOnLikeBtn = false;
  Raise(ChangeStatusBarEvent(StatusBarState::Out));
  Raise(HideFurnitureBoxClickHintEvent());
  const int house = DollDateManager::Instance()->CurrentHouse();
  if (!DollDateManager::Instance()->GetHouseInfo(house)) return Log::Error("HouseInfo is null! {0}", house);

  // A lesson that brings the player here speaks of the friend just given, and the bag's way to its other
  // tabs lies under the lesson's masks: it opens where that friend is, with the pets for a pet.
  const bool lesson = TutorialManager::IsTutorialRunning();
  _DecorateType = lesson ? TabOf(DollDateManager::Instance()->GetLastGivenDollInfo()) : DecorateType::Doll;
  // Reads the current tab to mark it and to dress the folded selector, so the tab is chosen first.
  HideTap();
  DecorateManager::Instance()->StartDecorate(TempRoot);
  Refresh();
}

void UIDecorateHomeForm::Close() {
  UIFormBase::Close();
  // The member is emptied before the call, so the callback runs once and may register a new one
  // without losing it.
  if (CloseCallBack) std::exchange(CloseCallBack, nullptr)();
  DecorateManager::Instance()->EndDecorate();
  Raise(ChangeStatusBarEvent(StatusBarState::In));
  Raise(ShowFurnitureBoxClickHintEvent());
}

void UIDecorateHomeForm::PostOutAnim() {
  UIFormBase::PostOutAnim();
  // Waits for the closing animation, and asks only if something was liked since the bag was shown.
  if (IsOnLikeBtn) Raise(Quillo::Scene::CheckRateUsEvent(RateUsSource::OnButtonLike));
}

// A closed form that stays cached keeps its cells up to date too.
void UIDecorateHomeForm::OnCreate() {
  Listen<RefreshDerocateFormEvent>(Owner::UntilDestroyed(this), [this] {
    // The flag covers just this rebuild; refills from tabs or searches go back to the first page.
    keep_page_ = true;
    RebuildCells();
    keep_page_ = false;
  });
}

void UIDecorateHomeForm::OnEnable() {
  Listen<HideDerocateFormEvent>(this, [this] { SlideBag(false); });
  Listen<ShowDerocateFormEvent>(this, [this] { SlideBag(true); });
  Listen<IsOnLikeBtnEvent>(this, [this] { IsOnLikeBtn = true; });
  Listen<SearchDerocateEvent>(this, [this](const SearchDerocateEvent& event) {
    CurTag = event.SearchTag;
    DecorateSearchPart->Init(CurTag);
    if (_DecorateType != DecorateType::Like) RebuildCells();
  });
}

void UIDecorateHomeForm::OnDisable() {
  OrvaneEventManager::RemoveListener<HideDerocateFormEvent>(this);
  OrvaneEventManager::RemoveListener<ShowDerocateFormEvent>(this);
  OrvaneEventManager::RemoveListener<IsOnLikeBtnEvent>(this);
  OrvaneEventManager::RemoveListener<SearchDerocateEvent>(this);
}

void UIDecorateHomeForm::OnSearchCloseButton() {
  CurTag.reset();
  DecorateSearchPart->Init(CurTag);
  Refresh();
}

void UIDecorateHomeForm::OnShowTap() {
  // A press while the selector is already unfolded does nothing.
  if (std::exchange(ShowObjActive, true)) return;
  ShowObj->SetActive(false);
  TapAnim->SetBool("IsIn", true);
  // The folding button appears once the unfolding time is over. The flag is read at that moment,
  // so a selector folded in the meantime keeps the button hidden.
  Tweens::Delay(this, InTime, [this] { HideBtnObj->SetActive(ShowObjActive); });
}

void UIDecorateHomeForm::HideTap() {
  ShowObjActive = false;
  HideBtnObj->SetActive(false);
  for (UIDecorateTypeBtnCell* tab : DecorateTypeBtnList) {
    tab->Set(tab->Type == _DecorateType);
    if (!tab->IsOn) continue;
    ShowObjImage->Picture = tab->Check->GetComponent<Image>()->Picture;
    if (ShowObjName && tab->Name) ShowObjName->SetText(tab->Name->GetLocalizeId());
  }
  TapAnim->SetBool("IsIn", false);
  ShowObj->SetActive(true);
}

void UIDecorateHomeForm::OnValueChange() {
  const float x = Content->AnchoredPosition().x;
  // One cell of margin on both sides lets a copy appear before its cell scrolls in. With the
  // content at -300, a view 800 wide and a margin of 110, the cells from 190 to 1210 keep their
  // copies active.
  const float near = Scroll->layout->CellSize.x + Scroll->layout->Spacing.x;
  for (int index = 0; index < CellCount; ++index) {
    UIDecorateCell& cell = *DerocateCells[index];
    const float at = cell.Object()->AnchoredPosition().x;
    at >= -x - near&& at <= Scroll->ViewportSize.x - x + near ? cell.Show() : cell.Hide();
  }
}

void UIDecorateHomeForm::OnClearButton() {
  auto* warning = OpenForm<UIWarningForm>("UIWarningForm");
  if (!warning) return;
  // The bag slides out while the question is up; the close callback below brings it back.
  Raise(HideDerocateFormEvent());
  // The tab is captured by value, so the answer clears the tab that the question named.
  warning->MultiButtonWarning(ClearQuestion(_DecorateType), {}, {}, [tab = _DecorateType] {
    DollDateManager::Instance()->ClearCurHouseDecorateByDecorateType(tab);
    Raise(ChangeHouseEvent());
    Raise(RefreshDerocateFormEvent());
  });
  warning->RegisterCloseCallBack([] { Raise(ShowDerocateFormEvent()); });
  warning->Show();
}

void UIDecorateHomeForm::OnSearchButton() {
  auto* search = OpenForm<UISearchDecorationForm>("UISearchDecorationForm");
  if (!search) return;
  search->Init(_DecorateType, CurTag);
  search->Show();
}

void UIDecorateHomeForm::OnDollCollectButton() { ShowForm("UIDollCollectForm"); }

void UIDecorateHomeForm::OnItemCollectButton() {
  auto* album = OpenForm<UIItemCollectForm>("UIItemCollectForm");
  if (!album) return;
  // Has to come between opening and showing, as opening switches the odds on and showing fills the
  // cells.
  album->SetShowProbability(false);
  album->Show();
}

void UIDecorateHomeForm::ChooseTab(DecorateType tab) {
  if (!ShowObjActive) return;
  _DecorateType = tab;
  Refresh();
  HideTap();
}

void UIDecorateHomeForm::RebuildCells() {
  const auto* owned = DollDateManager::Instance();
  switch (_DecorateType) {
    case DecorateType::Like:
      return RefreshCells(owned->GetLikedHumanDollInfoList(), owned->GetLikedItemInfoListInBackpack(),
                          owned->GetLikedPetDollInfoList());
    case DecorateType::Doll:
      return RefreshCells(FriendFirst(owned->GetHumanDollInfoListBySearch(CurTag)), {}, {});
    case DecorateType::Item:
      return RefreshCells({}, owned->GetItemInfoListBySearch(CurTag), {});
    case DecorateType::Pet:
      return RefreshCells({}, {}, FriendFirst(owned->GetPetDollInfoListBySearch(CurTag)));
  }
  Log::Error("{} is illegal!", static_cast<int>(_DecorateType));
}

void UIDecorateHomeForm::RefreshCells(const DollList& dolls, const ItemList& items, const DollList& pets) {
  constexpr float kFitAfter = 0.1f;
  std::vector<std::variant<const DollInfo*, const ItemInfo*>> entries;
  const auto add = [&](const DollList& list, bool in_bag) {
    for (const DollInfo* doll : list) {
      if (doll->Archive->IsInBackpack == in_bag) entries.emplace_back(doll);
    }
  };
  // What can be dragged comes first: dolls in the bag, items, pets in the bag, and then the dolls
  // and pets that stand in a house. With doll A in a house, doll B in the bag and an item C, the
  // order is B, C, A.
  add(dolls, true);
  for (const ItemInfo* item : items) entries.emplace_back(item);
  add(pets, true);
  add(dolls, false);
  add(pets, false);

  // Clears all cells, not just those about to be refilled, so a shorter list leaves no old copies
  // behind.
  for (UIDecorateCell* cell : DerocateCells) cell->ClearCell();
  FillCells(DerocateCells, DerocateCellTemplate.Get(), CellRoot, entries.size(),
            [&](UIDecorateCell& cell, int index) {
              cell.Object()->SetName(fmt::format("DecorateCell{}", index));
              // The type held by the entry selects the doll or the item overload of Init.
              std::visit([&](const auto* info) { cell.Init(*info, TempRoot); }, entries[index]);
            });
  CellCount = static_cast<int>(entries.size());
  if (!keep_page_) {
    Content->SetAnchoredPosition({0, 0});
    Scroll->SetCurPage(0);
  }
  // The flag is copied because its listener resets it before the delay ends.
  Tweens::Delay(this, kFitAfter, [this, keep_page = keep_page_] { FitStrip(keep_page); });
}

void UIDecorateHomeForm::FitStrip(bool keep_page) {
  // Init sets the target back to the first page, so a kept page has to be found again from the
  // present position. It also changes the spacing, which the step width below is read from.
  Scroll->Init();
  if (keep_page) Scroll->FindNearlyPage(Scroll->scrollRect->NormalizedPosition().x);
  // A share of the overhang per cell is less than half a cell whenever fewer than twice a page of
  // cells are in the bag, and the snapping to the nearest page would then undo every step.
  ScrollCellWidth = Scroll->layout->CellSize.x + Scroll->layout->Spacing.x;
  // A strip narrower than the view has nowhere to go: scrolling is disabled and both arrows are
  // hidden.
  const bool scrolls = Content->Size().x >= Scroll->ViewportSize.x;
  Scroll->scrollRect->SetEnabled(scrolls);
  LeftBtn->SetActive(scrolls);
  RightBtn->SetActive(scrolls);
  OnValueChange();
}

void UIDecorateHomeForm::Step(float direction) {
  constexpr float kAtEnd = 0.01f;
  const float position = Scroll->scrollRect->NormalizedPosition().x;
  // Position 0 is the left end and 1 the right. A step is dropped while another runs or when the
  // strip is already at the end it would move towards.
  if (Scroll->isMove || (direction > 0 ? position <= kAtEnd : position >= 1 - kAtEnd)) return;
  // Holds off the scroll's own easing, which would pull against the tween.
  Scroll->isMove = true;
  // Content 1500 wide in a view of 800 may go no further than -700, so a step of 110 from -650
  // stops there and not at -760.
  const float leftmost = std::min(0.f, Scroll->ViewportSize.x - Content->Size().x);
  const float x = std::clamp(Content->AnchoredPosition().x + direction * ScrollCellWidth, leftmost, 0.f);
  Tweens::AnchoredMove(Content, {x, 0}, ScrollTime).OnComplete([this] {
    Scroll->isMove = false;
    // Makes the page reached the new target; otherwise the easing would draw the strip back to the
    // old one.
    Scroll->FindNearlyPage(Scroll->scrollRect->NormalizedPosition().x);
    OnValueChange();
  });
}

void UIDecorateHomeForm::SlideBag(bool in) {
  BoxIn = in;
  Anim->Play(in ? "intemp" : "outtemp");
}

}  // namespace Quillo::UI
