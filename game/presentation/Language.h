#pragma once

#include <optional>

// The three languages of the game, stored under "language" as their values.
enum class Language { CN = 0, EN = 1, TW = 2 };

namespace LanguageNames {

// The localization package's name of each language.
inline constexpr const char* kChinese = "Chinese";
inline constexpr const char* kEnglish = "English";
inline constexpr const char* kChineseTraditional = "Chinese (Traditional)";

// The language of a stored value; nothing for a value no language has.
inline std::optional<Language> FromValue(int value) {
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<Language>(value);
}

inline const char* PackageName(Language language) {
    constexpr const char* names[] = {kChinese, kEnglish, kChineseTraditional};
    return names[static_cast<int>(language)];
}

// "CN", "EN", "TW", as the driver's snapshot reports the language.
inline const char* Code(Language language) {
    constexpr const char* codes[] = {"CN", "EN", "TW"};
    return codes[static_cast<int>(language)];
}

}  // namespace LanguageNames
