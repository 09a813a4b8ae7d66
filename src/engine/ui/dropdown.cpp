/*
 * Copies `ItemTemplate` into fresh rows at each unfolding and destroys them at folding. `options_`
 * and `value_` are the lasting state; `rows_` holds only what is on show. A click on a row ends in
 * `SetValue`, which folds first, then stores the choice, renews the caption and emits.
 */
#include "engine/ui/dropdown.h"

#include <utility>

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace engine {

REGISTER_COMPONENT(Dropdown);

void Dropdown::OnCreate() {
  OnClick.Add(Owner::UntilDestroyed(this), [this] { List->IsActiveSelf() ? Fold() : Unfold(); });
}

void Dropdown::OnDisable() {
  Button::OnDisable();
  Fold();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  Fold();
  options_ = std::move(options);
  value_ = 0;
  ShowCaption();
}

void Dropdown::SetValue(int index) {
  Fold();
  // Choosing the current option again only folds the list.
  if (index == value_ || index < 0 || index >= std::ssize(options_)) return;
  value_ = index;
  ShowCaption();
  OnValueChanged.Emit(index);
}

std::string Dropdown::CaptionText() const { return options_.empty() ? std::string() : options_[value_]; }

void Dropdown::Unfold() {
  // Unfolding an open list would otherwise leave two sets of rows in it.
  Fold();
  const SceneObject* first = ItemTemplate->Object();
  const float row_height = first->Size().y;
  for (int index = 0; index < std::ssize(options_); ++index) {
    Button* row = Instantiate(ItemTemplate, first->Parent());
    row->Object()->SetAnchoredPosition(first->AnchoredPosition() - Vec2(0, row_height * index));
    row->Object()->SetActive(true);
    row->Object()->GetComponentInChildren<Text>()->Value = options_[index];
    row->OnClick.Add(this, [this, index] { SetValue(index); });
    rows_.emplace_back(row->Object());
  }
  // The template's upper offset, sign turned, is the gap above and below the rows: 3 rows of 40
  // with a gap of 5 make 130.
  const float margin = -first->OffsetMax().y;
  List->SetSize({List->Size().x, row_height * rows_.size() + 2 * margin});
  List->SetActive(true);
}

void Dropdown::Fold() {
  for (SceneObject* row : std::exchange(rows_, {})) Scene::Destroy(row);
  if (List) List->SetActive(false);
}

void Dropdown::ShowCaption() {
  if (Caption) Caption->Value = CaptionText();
}

}  // namespace engine
