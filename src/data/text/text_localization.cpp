/*
 * Builds a label's text from an id, the current language and a list of parameters. Setters mark
 * the label dirty, and `RefreshText` does the rebuilding, at most once for each time it is marked.
 * Text set directly clears the mark, so it stays until the next change.
 */
#include "data/text/text_localization.h"

#include <algorithm>

#include "data/text/translate_manager.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"

namespace Quillo::UI {

REGISTER_COMPONENT(UITextLocalization);

std::string UITextLocalization::text() {
  const Text* label = Label();
  return label ? label->Value : std::string();
}

void UITextLocalization::SetText(std::string_view id) {
  localizeId = id;
  isDirty = true;
  RefreshText();
}

void UITextLocalization::SetTextDirect(std::string_view content) {
  if (Text* label = Label()) label->Value = content;
  isDirty = false;
}

std::string UITextLocalization::GetTranslateText(std::string_view id) {
  localizeId = id;
  isDirty = true;
  return TranslatedId();
}

void UITextLocalization::SetAsItIs(bool value) {
  asItIs = value;
  isDirty = true;
}

void UITextLocalization::SetParam(std::string_view key, std::string_view value, EParamKeyType keyType,
                                  bool refresh) {
  const LocalizeParam param{std::string(key), std::string(value), keyType};
  // A known name is overwritten in place, which keeps its turn in the order of filling.
  if (const auto known = FindParam(key); known != parameters.end()) {
    *known = param;
  } else {
    parameters.push_back(param);
  }
  isDirty = true;
  if (refresh) RefreshText();
}

void UITextLocalization::RemoveParam(std::string_view key) {
  if (const auto known = FindParam(key); !key.empty() && known != parameters.end()) parameters.erase(known);
}

void UITextLocalization::RefreshText() {
  Text* label = Label();
  // Without a label the mark stays set, so a later refresh can still do the work.
  if (!isDirty || !label) return;
  isDirty = false;
  if (localizeId.empty()) return label->Value.clear();

  std::string shown = TranslatedId();
  // Each parameter is filled into the result of the one before. If A is "${B}" and B is "x",
  // listed in that order, "${A}" ends as "x"; listed the other way round, it ends as "${B}".
  for (const LocalizeParam& param : parameters) {
    const bool is_id = param.keyType == EParamKeyType::Translate;
    const std::string value = is_id ? MK_TranslateManager::Instance()->Translate(param.value) : param.value;
    shown = MK_TranslateManager::SetParam(shown, param.name, value);
  }
  label->Value = std::move(shown);
}

void UITextLocalization::OnEnable() {
  Listen<LanguageChangeEvent>(Owner::UntilDestroyed(this), [this] {
    isDirty = true;
    RefreshText();
  });
  // `OnDisable` sets the mark, so enabling again rebuilds the text and picks up parameters removed
  // in the meantime.
  RefreshText();
}

Text* UITextLocalization::Label() {
  if (!targetText) targetText = GetComponent<Text>();
  return targetText;
}

std::vector<UITextLocalization::LocalizeParam>::iterator UITextLocalization::FindParam(std::string_view key) {
  const auto last = std::ranges::find(parameters.rbegin(), parameters.rend(), key, &LocalizeParam::name);
  // `base()` points one past the element found. For a match at index 1 of 3 it points at index 2,
  // and `std::prev` steps back to 1.
  return last == parameters.rend() ? parameters.end() : std::prev(last.base());
}

std::string UITextLocalization::TranslatedId() const {
  return asItIs ? localizeId : MK_TranslateManager::Instance()->Translate(localizeId);
}

}  // namespace Quillo::UI
