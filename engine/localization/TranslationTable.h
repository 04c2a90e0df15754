#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class PoFile;

// One language's texts by key, read from its gettext catalogue. The header names the language
// as the game asks for it ("X-Language-Name: Chinese (Traditional)") and the font family its
// labels are drawn in ("X-Font-Family: Noto Sans CJK TC"); each entry's msgctxt is its key and
// its msgstr the text (msgid holds the English source, for translators).
class TranslationTable {
  public:
    std::string name;        // the language's name, "English"
    std::string locale;      // the catalogue's "Language" header, "en"
    std::string fontFamily;  // empty: the default font

    // Nothing, with `error` naming the file (and line), when the file cannot be read or is no
    // complete catalogue: a header without a language name, an entry without a key, a key twice.
    static std::optional<TranslationTable> Load(const std::filesystem::path& file,
                                                std::string& error);
    static std::optional<TranslationTable> FromCatalogue(const PoFile& catalogue,
                                                         std::string& error);

    // The text of `key`, or null when the table has none (an empty msgstr or a fuzzy entry
    // counts as none, as gettext would not use it).
    const std::string* Find(const std::string& key) const;
    // The English source a translator saw for `key`, or null.
    const std::string* Source(const std::string& key) const;
    void Set(const std::string& key, std::string text, std::string source = {});

    const std::map<std::string, std::string>& Texts() const { return texts_; }
    // Keys whose entry exists but holds no usable text (empty or fuzzy).
    const std::map<std::string, int>& Untranslated() const { return untranslated_; }

  private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> sources_;
    std::map<std::string, int> untranslated_;  // key -> line
};

}  // namespace engine
