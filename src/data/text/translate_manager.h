#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/singleton.h"

namespace Config {
struct TextTranslateInfoSheet;
}

/// The visible texts, by id. A parameter inside a text is written "${NAME}".
class MK_TranslateManager : public SimpleSingleton<MK_TranslateManager> {
 public:
  static constexpr std::string_view ParamStart = "${";
  static constexpr std::string_view ParamEnd = "}";
  static constexpr std::array<std::string_view, 1> Languages{"EN"};
  static constexpr std::array<std::string_view, 2> FontAssetNames{"SansitaOne SDF", "Ubuntu SDF"};

  /// An id that the sheet lacks is a warning in the log, and stands for itself.
  std::string Translate(std::string_view id);
  std::optional<std::string> TranslateCanNull(std::string_view id);
  /// Fills one parameter, wherever it occurs.
  static std::string SetParam(std::string_view text, std::string_view key, std::string_view value);

  int CurrentLanguageIndex() const { return language_; }
  std::string_view CurrentLanguage() const { return Languages[language_]; }
  std::string_view GetConfSuffix() const { return CurrentLanguage(); }
  std::string_view CurrentFontAssetName() const { return FontAssetNames[language_]; }
  /// Ignores an index that names no language. Labels are not told.
  void ChangeLanguage(int index);
  /// The next look-up asks for the sheet again.
  void ClearCache() { _transSheet = nullptr; }

 private:
  int language_ = 0;
  const Config::TextTranslateInfoSheet* _transSheet = nullptr;
};

/// A text id, and its latest translation.
class MK_TranslateString {
 public:
  explicit MK_TranslateString(std::string id);

  const std::string& Translate();
  const std::string& ToString() { return Translate(); }
  bool IsNullOrEmpty() const { return content.empty(); }

  std::string content;
  std::string transContent;
};

/// The language's name as outside services spell it.
struct LanguageUtility {
  /// Empty when `LanguageIndex` names no language.
  static std::string_view GetLanguageName();

  static inline ThisRun<int> LanguageIndex{0};
  static constexpr std::array<std::string_view, 3> LanguageName{"en", "zh-cn", "zh-tw"};
};
