/*
 * Works out which languages the machine prefers and turns a locale into the engine's language
 * name. PreferredLocales asks SDL first and falls back to the environment variables only when SDL
 * yields nothing usable. Both sources pass through Normalise and AddUnique, so the lists share one
 * spelling, hold no duplicates and keep the order of preference. SystemLanguage names the first
 * entry through LanguageName, which can also be called with a raw locale because it normalises
 * again.
 */
#include "engine/platform/DeviceLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// "zh_TW.UTF-8@euro" -> "zh_TW"; "zh-Hant-TW" -> "zh_Hant_TW"; "C", "POSIX" -> "".
std::string Normalise(std::string_view locale) {
    // The cut comes before the comparison below, so "C.UTF-8" shrinks to "C" and is dropped too.
    size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::string out(locale);
    std::replace(out.begin(), out.end(), '-', '_');
    if (out == "C" || out == "POSIX") return {};
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets an empty text or a trailing separator yield a last empty part: "" gives one
    // empty part, "en:" gives "en" and "". The result is therefore never empty, which LanguageName
    // needs for parts.front().
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void AddUnique(std::vector<std::string>& list, const std::string& locale) {
    // Empty strings are what Normalise returns for "C" and "POSIX". A repeated locale keeps its
    // first, more preferred place.
    if (!locale.empty() && std::find(list.begin(), list.end(), locale) == list.end())
        list.push_back(locale);
}

}  // namespace

std::vector<std::string> DeviceLocale::FromEnvironment(const EnvironmentLookup& lookup) {
    std::vector<std::string> locales;
    // LANGUAGE is a list of preferences; the first set of the others names the one locale.
    if (auto list = lookup("LANGUAGE"); list && !list->empty())
        for (const std::string& item : Split(*list, ':')) AddUnique(locales, Normalise(item));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = lookup(name); value && !value->empty()) {
            AddUnique(locales, Normalise(*value));
            // The first variable that is set and not empty ends the search even if it adds
            // nothing: with LC_ALL=C and LANG=de_DE, LANG is not read.
            break;
        }
    }
    return locales;
}

std::vector<std::string> DeviceLocale::PreferredLocales() {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null.
        for (SDL_Locale* l = list; l->language; ++l) {
            std::string locale = l->language;
            if (l->country && *l->country) locale += std::string("_") + l->country;
            AddUnique(locales, Normalise(locale));
        }
        SDL_free(list);
    }
    if (locales.empty())
        locales = FromEnvironment([](const char* name) -> std::optional<std::string> {
            // A null must become nullopt here, since a std::string cannot be built from a null
            // pointer.
            const char* value = std::getenv(name);
            if (!value) return std::nullopt;
            return std::string(value);
        });
    return locales;
}

std::string DeviceLocale::SystemLanguage() {
    std::vector<std::string> locales = PreferredLocales();
    return locales.empty() ? "Unknown" : LanguageName(locales.front());
}

std::string DeviceLocale::LanguageName(const std::string& locale) {
    std::vector<std::string> parts = Split(Normalise(locale), '_');
    std::string language = Lower(parts.front());
    if (language == "zh") {
        // A script (four letters) says it all; otherwise the region decides.
        for (size_t i = 1; i < parts.size(); ++i) {
            std::string part = Lower(parts[i]);
            if (part == "hans") return "ChineseSimplified";
            if (part == "hant") return "ChineseTraditional";
        }
        // Regions get a pass of their own after the scripts, so a script wins wherever it stands:
        // "zh_Hans_HK" is ChineseSimplified although HK alone would give ChineseTraditional.
        for (size_t i = 1; i < parts.size(); ++i) {
            std::string part = Lower(parts[i]);
            if (part == "cn" || part == "sg") return "ChineseSimplified";
            if (part == "tw" || part == "hk" || part == "mo") return "ChineseTraditional";
        }
        return "Chinese";
    }
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"},   {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},
        {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"},
        {"ko", "Korean"},    {"nl", "Dutch"},      {"sv", "Swedish"}, {"pl", "Polish"},
        {"tr", "Turkish"},   {"ar", "Arabic"},     {"th", "Thai"},    {"vi", "Vietnamese"},
        {"id", "Indonesian"}};
    for (auto [code, name] : kNames)
        if (language == code) return std::string(name);
    return "Unknown";
}

}  // namespace engine
