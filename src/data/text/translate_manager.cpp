/*
 * Looks texts up in a sheet that is loaded on first use and then kept until the language changes
 * or the cache is cleared. A missing id is returned as the text itself, so a label shows something
 * even then.
 */
#include "data/text/translate_manager.h"

#include "data/sheets/config_manager.h"

std::string MK_TranslateManager::Translate(std::string_view id) {
  if (auto translation = TranslateCanNull(id)) return std::move(*translation);
  Log::Warning("[Translate]LocalizeId '{}' not found!", id);
  return std::string(id);
}

std::optional<std::string> MK_TranslateManager::TranslateCanNull(std::string_view id) {
  // A load that gives null is not remembered, so the next look-up tries again.
  if (!_transSheet) _transSheet = MK_ConfManager::Instance()->LoadTextTranslateInfoSheet();
  const auto* row = _transSheet ? _transSheet->GetTextTranslateInfoData(id) : nullptr;
  if (!row) return std::nullopt;
  return row->Translation;
}

std::string MK_TranslateManager::SetParam(std::string_view text, std::string_view key,
                                          std::string_view value) {
  const std::string placeholder = fmt::format("{}{}{}", ParamStart, key, ParamEnd);
  std::string filled(text);
  // The search resumes after the inserted value. Filling N with "${N}" at position 0 goes on from
  // 4; resuming at 0 would find the same text for ever.
  for (size_t at = filled.find(placeholder); at != std::string::npos;
       at = filled.find(placeholder, at + value.size())) {
    filled.replace(at, placeholder.size(), value);
  }
  return filled;
}

void MK_TranslateManager::ChangeLanguage(int index) {
  if (index == language_ || index < 0 || index >= std::ssize(Languages)) return;
  language_ = index;
  _transSheet = MK_ConfManager::Instance()->ReloadTextConf();
}

MK_TranslateString::MK_TranslateString(std::string id) : content(std::move(id)) {
  // An empty id is not looked up here, which spares the log a warning.
  if (!IsNullOrEmpty()) Translate();
}

const std::string& MK_TranslateString::Translate() {
  return transContent = MK_TranslateManager::Instance()->Translate(content);
}

std::string_view LanguageUtility::GetLanguageName() {
  return LanguageIndex >= 0 && LanguageIndex < std::ssize(LanguageName) ? LanguageName[LanguageIndex] : "";
}
