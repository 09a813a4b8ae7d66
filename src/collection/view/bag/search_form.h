#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "collection/model/collection_types.h"
#include "engine/ui/text.h"
#include "ui/form.h"

namespace Quillo::UI {

using SearchChoice = std::optional<Torvik::Construct::DecorationSearch>;

/// The bag's search bar, which unfolds to show the tag in use.
class UIDecorateSearchPart : public Component {
 public:
  void Init(const SearchChoice& tag);
  void Hide() { Object()->SetActive(false); }

  Ref<Animator> SearchAnim;
  Ref<Text> SearchContent;

  REFLECT(UIDecorateSearchPart, (), SearchAnim, SearchContent)
};

class UISearchTag : public Component {
 public:
  void InitTag(const Torvik::Construct::DecorationSearch& tag, std::function<void()> callback);
  void SetCheack(bool isChoosen);

  Ref<SceneObject> Normale;
  Ref<SceneObject> Check;
  Ref<Text> NormalName;
  Ref<Text> CheckName;
  Ref<Button> TagButton;

  REFLECT(UISearchTag, (), Normale, Check, NormalName, CheckName, TagButton)
};

/// Lets the player choose one tag to filter a tab of the bag by.
class UISearchDecorationForm : public UIFormBase {
 public:
  void Init(DecorateType type, const SearchChoice& history);
  /// The chosen tag's button undoes the choice.
  void OnTagButton(int index);
  void OnSearchButton();

  Ref<Text> SearchText;
  Ref<SceneObject> Content;
  std::vector<Ref<UISearchTag>> SearchTags;

  REFLECT(UISearchDecorationForm, (UIFormBase), SearchText, Content, SearchTags, OnSearchButton)

 private:
  bool IsChosen(int index) const { return CurTag && CurTag->Name == Tags[index].Name; }
  void ShowChoice();

  std::vector<Torvik::Construct::DecorationSearch> Tags;
  SearchChoice CurTag;
};

}  // namespace Quillo::UI
