#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace engine {

class Text;

/// A button that unfolds a list of texts to choose one from.
class Dropdown : public Button {
 public:
  /// Replaces the options and shows the first, without telling anyone.
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  /// Folds the list, and tells the handlers when the choice changed.
  void SetValue(int index);
  /// The chosen option; empty when there is none.
  std::string CaptionText() const;
  void Unfold();
  void Fold();

  void OnCreate() override;
  void OnDisable() override;

  /// Optional.
  Ref<Text> Caption;
  /// Shown while unfolded. Its height follows the number of options.
  Ref<SceneObject> List;
  /// An inactive row with a text in it. Its copies go down from its place.
  Ref<Button> ItemTemplate;
  Signal<int> OnValueChanged;

  REFLECT(Dropdown, (Button), Caption, List, ItemTemplate, OnValueChanged, Fold)

 private:
  void ShowCaption();

  std::vector<std::string> options_;
  std::vector<Ref<SceneObject>> rows_;
  int value_ = 0;
};

}  // namespace engine
