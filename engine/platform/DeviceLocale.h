#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The language the user has set up the machine in. On a desktop these are the preferred
// locales SDL reports, else the usual locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// in order of preference, as "zh_TW", "zh_Hans" or "en_US" (encodings and modifiers dropped;
// "C" and "POSIX" skipped).
//
// The system language is named as the game engine names it: "ChineseSimplified" for zh_CN,
// zh_SG and zh_Hans; "ChineseTraditional" for zh_TW, zh_HK, zh_MO and zh_Hant; "Chinese" for a
// plain zh (or another region); "English", "French", ... by language; "Unknown" otherwise.
class DeviceLocale {
  public:
    // Reads one environment variable; nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    static std::vector<std::string> PreferredLocales();
    // The locale variables only, read through `lookup`.
    static std::vector<std::string> FromEnvironment(const EnvironmentLookup& lookup);

    // The system language of the first preferred locale.
    static std::string SystemLanguage();
    // The engine's name for one locale.
    static std::string LanguageName(const std::string& locale);
};

}  // namespace engine
