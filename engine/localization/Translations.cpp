/*
 * Keeps the loaded languages in a list and answers text lookups from the current one.
 * LoadDirectory reads the catalogues and passes them to Add, which also settles the default
 * language until SetCurrentLanguage makes a choice. The current language is held by name and
 * looked up at each use, so growing or replacing the tables leaves no stale pointer in current_.
 */
#include "engine/localization/Translations.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

Translations& Translations::Global() {
    static Translations translations;
    return translations;
}

bool Translations::LoadDirectory(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec))
        if (item.path().extension() == ".po") files.push_back(item.path());
    // A directory that cannot be opened gives an iterator already at its end, so the loop is
    // skipped and only ec tells this case from an empty directory.
    if (ec) {
        error = dir.string() + ": " + ec.message();
        return false;
    }
    if (files.empty()) {
        error = dir.string() + ": holds no translation catalogue (*.po)";
        return false;
    }
    // Directory order is unspecified. Sorting fixes the order of Languages() and which table is
    // the fallback when there is no "English".
    std::sort(files.begin(), files.end());
    // Tables wait here until every file has passed, so a fault in the last one leaves tables_
    // untouched.
    std::vector<TranslationTable> loaded;
    std::set<std::string> names;
    for (const auto& file : files) {
        auto table = TranslationTable::Load(file, error);
        if (!table) return false;
        if (!names.insert(table->name).second) {
            error = file.string() + ": a second catalogue for \"" + table->name + "\"";
            return false;
        }
        loaded.push_back(std::move(*table));
    }
    for (TranslationTable& table : loaded) Add(std::move(table));
    return true;
}

void Translations::Add(TranslationTable table) {
    auto same = std::find_if(tables_.begin(), tables_.end(),
                             [&](const TranslationTable& t) { return t.name == table.name; });
    // A replaced language keeps its place in the list. Either branch changes tables_, so a pointer
    // got from Table() should not be kept across an Add.
    if (same != tables_.end())
        *same = std::move(table);
    else
        tables_.push_back(std::move(table));
    // Worked out again at each Add: with "Chinese" loaded first it is current, and adding
    // "English" later switches to that.
    if (!chosen_) current_ = Table(kDefaultLanguage) ? kDefaultLanguage : tables_.front().name;
}

void Translations::Clear() {
    tables_.clear();
    current_.clear();
    // Lets the next Add pick a default again. Listeners stay registered.
    chosen_ = false;
}

std::vector<std::string> Translations::Languages() const {
    std::vector<std::string> names;
    for (const TranslationTable& t : tables_) names.push_back(t.name);
    return names;
}

const TranslationTable* Translations::Table(const std::string& language) const {
    for (const TranslationTable& t : tables_)
        if (t.name == language) return &t;
    return nullptr;
}

bool Translations::SetCurrentLanguage(const std::string& language) {
    if (!Table(language)) return false;
    // Set even when the language is already current: choosing "Chinese" while it is only the
    // fallback keeps it when "English" is added later.
    chosen_ = true;
    if (language == current_) return true;
    current_ = language;
    // A listener may stop listening while it is told.
    std::vector<LanguageListener*> told = listeners_;
    // Walking the copy keeps the loop valid while callbacks change listeners_. The lookup skips a
    // listener removed earlier in the round, which may be gone by then, and one added during the
    // round is not told until the next change.
    for (LanguageListener* listener : told)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->OnLanguageChanged();
    return true;
}

std::string Translations::Text(const std::string& key) const {
    const TranslationTable* table = Current();
    if (!table) return key;  // nothing loaded (a test of its own): keys stand for themselves
    if (const std::string* text = table->Find(key)) return *text;
    // The tag joins language and key, so the same key missing from two languages is logged under
    // two tags.
    Log::Once("translation:" + current_ + ":" + key, LogLevel::Warning,
              "Text: no \"%s\" text for \"%s\"", current_.c_str(), key.c_str());
    return key;
}

const std::string* Translations::Find(const std::string& language, const std::string& key) const {
    const TranslationTable* table = Table(language);
    return table ? table->Find(key) : nullptr;
}

std::string Translations::FontFamily() const {
    const TranslationTable* table = Current();
    return table ? table->fontFamily : std::string();
}

void Translations::AddListener(LanguageListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Translations::RemoveListener(LanguageListener* listener) {
    std::erase(listeners_, listener);
}

}  // namespace engine
