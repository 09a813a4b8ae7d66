#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/events.h"
#include "foundation/prelude.h"

namespace Quillo::UI {

struct LanguageChangeEvent : OrvaneGameEvent {};

/// Makes the `Text` on its object show the translation of an id, with its parameters filled in.
class UITextLocalization : public Component {
 public:
  enum class EParamKeyType {
    None,
    /// The value is itself a text id.
    Translate,
  };
  REFLECT_NESTED_ENUM(EParamKeyType, None, Translate)

  struct LocalizeParam {
    std::string name;
    std::string value;
    EParamKeyType keyType = EParamKeyType::None;

    REFLECT(LocalizeParam, (), name, value, keyType)
  };

  /// What the label shows now.
  std::string text();
  /// Shows another id, at once.
  void SetText(std::string_view id);
  /// Shows `content` as it stands, until something marks the label dirty.
  void SetTextDirect(std::string_view content);
  const std::string& GetLocalizeId() const { return localizeId; }
  /// Takes the id as its own and translates it, but does not refresh.
  std::string GetTranslateText(std::string_view id);
  bool AsItIs() const { return asItIs; }
  void SetAsItIs(bool value);

  void SetParam(std::string_view key, std::string_view value, EParamKeyType keyType = EParamKeyType::None,
                bool refresh = true);
  /// Neither changes what is shown now.
  void RemoveParam(std::string_view key);
  void ClearParams() { parameters.clear(); }

  /// Rebuilds the label, if it is dirty.
  void RefreshText();

  void OnEnable() override;
  void OnDisable() override { isDirty = true; }

  /// Show the id itself.
  bool asItIs = false;
  std::string localizeId;
  std::vector<LocalizeParam> parameters;
  bool isDirty = true;

  REFLECT(UITextLocalization, (Component), asItIs, localizeId, parameters)

 private:
  Text* Label();
  /// The last of that name, or the end.
  std::vector<LocalizeParam>::iterator FindParam(std::string_view key);
  std::string TranslatedId() const;

  Ref<Text> targetText;
};

}  // namespace Quillo::UI
