#pragma once

#include <optional>

// The three languages of the game, stored under "language" as their values.
enum class Language { CN = 0, EN = 1, TW = 2 };

namespace LanguageNames {

// The localization package's name of each language.
inline constexpr const char* kChinese = "Chinese";
inline constexpr const char* kEnglish = "English";
inline constexpr const char* kChineseTraditional = "Chinese (Traditional)";

inline const char* PackageName(Language language) {
    switch (language) {
        case Language::CN:
            return kChinese;
        case Language::EN:
            return kEnglish;
        case Language::TW:
            return kChineseTraditional;
    }
    return kEnglish;
}

// "CN", "EN", "TW", as the driver's snapshot reports the language.
inline const char* Code(Language language) {
    switch (language) {
        case Language::CN:
            return "CN";
        case Language::EN:
            return "EN";
        case Language::TW:
            return "TW";
    }
    return "EN";
}

// The language of a stored value; nothing for a value no language has.
inline std::optional<Language> FromValue(int value) {
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<Language>(value);
}

}  // namespace LanguageNames
