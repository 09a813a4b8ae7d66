/*
 * Fills a list of tags for one tab of the bag, keeps the choice in CurTag and hands it on in an
 * event when the search button is pressed. A tap on a tag changes CurTag first and then has
 * ShowChoice redraw the text and the check marks from it, so the cells hold no choice of their
 * own. An empty choice is sent just as a full one is.
 */
#include "collection/view/bag/search_form.h"

#include "collection/model/doll_date_manager.h"
#include "collection/view/events.h"
#include "collection/view/view_helpers.h"
#include "engine/scene/registry.h"
#include "ui/common_functions.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UIDecorateSearchPart);
REGISTER_COMPONENT(UISearchTag);
REGISTER_COMPONENT(UISearchDecorationForm);

void UIDecorateSearchPart::Init(const SearchChoice& tag) {
  Object()->SetActive(true);
  // The text is replaced only for a real tag, so the old words stay in place when IsIn turns
  // false.
  SearchAnim->SetBool("IsIn", tag.has_value());
  if (tag) SearchContent->Value = tag->Name;
}

void UISearchTag::InitTag(const Torvik::Construct::DecorationSearch& tag, std::function<void()> callback) {
  NormalName->Value = CheckName->Value = tag.Name;
  // Without this, filling a cell a second time would leave its old callback, with the old index,
  // in place.
  TagButton->OnClick.Clear();
  if (callback) TagButton->OnClick.Add(this, std::move(callback));
  TagButton->OnClick.Add(this, &CommonFunctions::ButtonSound);
  TagButton->Interactable = true;
  SetCheack(false);
}

void UISearchTag::SetCheack(bool isChoosen) {
  Check->SetActive(isChoosen);
  Normale->SetActive(!isChoosen);
}

void UISearchDecorationForm::Init(DecorateType type, const SearchChoice& history) {
  const auto* collection = Torvik::Construct::DollDateManager::Instance();
  switch (type) {
    case DecorateType::Doll:
      Tags = collection->GetHumanDollSearchTag();
      break;
    case DecorateType::Item:
      Tags = collection->GetItemSearchTag();
      break;
    case DecorateType::Pet:
      Tags = collection->GetPetDollSearchTag();
      break;
    case DecorateType::Like:
      break;
    default:
      Log::Error("[UISearchDecorationForm]DecorateType is illegal! {0}", static_cast<int>(type));
  }
  CurTag = history;
  FillCells(SearchTags, Tags.size(), [this](UISearchTag& button, int index) {
    button.InitTag(Tags[index], [this, index] { OnTagButton(index); });
  });
  // ShowChoice indexes SearchTags by the positions in Tags, so the cells have to be filled first.
  ShowChoice();
}

void UISearchDecorationForm::OnTagButton(int index) {
  CurTag = IsChosen(index) ? SearchChoice() : Tags[index];
  ShowChoice();
}

void UISearchDecorationForm::OnSearchButton() {
  Raise(SearchDerocateEvent(CurTag));
  OnCloseBtn();
}

void UISearchDecorationForm::ShowChoice() {
  SearchText->Value = CurTag ? CurTag->Name : "";
  for (int index = 0; index < std::ssize(Tags); ++index) SearchTags[index]->SetCheack(IsChosen(index));
}

}  // namespace Quillo::UI
