#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/localization/TranslationTable.h"

namespace engine {

// Told when the current language changes (labels redraw themselves).
class LanguageListener {
  public:
    virtual void OnLanguageChanged() = 0;

  protected:
    ~LanguageListener() = default;
};

// The game's localization package: every language's texts by key, and the language labels show
// now. Languages go by their names ("English", "Chinese", "Chinese (Traditional)"); changing the
// current one tells every listener at once. Until a language is chosen, "English" is current
// when it is loaded, else the first language loaded. Main thread only.
class Translations {
  public:
    static constexpr const char* kDefaultLanguage = "English";

    // The process's package, which the game loads from its assets at start.
    static Translations& Global();

    // Reads every catalogue (*.po) in `dir`. False with `error` naming the file and line when
    // one is damaged, when two name the same language, or when there is none at all; the
    // package is then left as it was.
    bool LoadDirectory(const std::filesystem::path& dir, std::string& error);
    // Adds a language, or replaces the one of the same name.
    void Add(TranslationTable table);
    void Clear();

    std::vector<std::string> Languages() const;
    const TranslationTable* Table(const std::string& language) const;

    const std::string& CurrentLanguage() const { return current_; }
    // False, and nothing changes, for a language the package does not have.
    bool SetCurrentLanguage(const std::string& language);

    // The text of `key` in the current language. A key the language lacks shows as the key
    // itself (reported once), so a missing translation is visible rather than a blank label;
    // with no language loaded at all, every key shows as itself.
    std::string Text(const std::string& key) const;
    // The text of `key` in `language`, or null.
    const std::string* Find(const std::string& language, const std::string& key) const;
    // The font family the current language's labels use; empty for the default font.
    std::string FontFamily() const;

    void AddListener(LanguageListener* listener);
    void RemoveListener(LanguageListener* listener);
    size_t ListenerCount() const { return listeners_.size(); }

  private:
    const TranslationTable* Current() const { return Table(current_); }

    std::vector<TranslationTable> tables_;
    std::string current_;
    bool chosen_ = false;  // set by SetCurrentLanguage; until then the default follows loading
    std::vector<LanguageListener*> listeners_;
};

}  // namespace engine
