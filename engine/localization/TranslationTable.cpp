/*
 * Reads a gettext catalogue into maps from key to text. Load hands the file's bytes to
 * PoFile::Parse and the result to FromCatalogue, which checks the header first and then each
 * entry, stopping at the first fault. An accepted entry lands either in texts_, through Set, or in
 * untranslated_ with its line number, and its English source is kept in both cases.
 */
#include "engine/localization/TranslationTable.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/localization/PoFile.h"

namespace engine {

std::optional<TranslationTable> TranslationTable::Load(const std::filesystem::path& file,
                                                       std::string& error) {
    // Binary mode hands the parser the bytes as stored, without line-end conversion on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto catalogue = PoFile::Parse(text.str(), why);
    std::optional<TranslationTable> table;
    if (catalogue) table = FromCatalogue(*catalogue, why);
    if (!table) error = file.string() + ": " + why;
    return table;
}

std::optional<TranslationTable> TranslationTable::FromCatalogue(const PoFile& catalogue,
                                                                std::string& error) {
    TranslationTable table;
    table.name = catalogue.Header("X-Language-Name");
    table.locale = catalogue.Header("Language");
    table.fontFamily = catalogue.Header("X-Font-Family");
    if (table.name.empty()) {
        error = "the header names no language (X-Language-Name)";
        return std::nullopt;
    }
    std::string type = catalogue.Header("Content-Type");
    // A catalogue without a Content-Type passes, but one that has it must contain this exact
    // spelling.
    if (!type.empty() && type.find("charset=UTF-8") == std::string::npos) {
        error = "the catalogue must be UTF-8 (Content-Type: text/plain; charset=UTF-8)";
        return std::nullopt;
    }
    // Holds translated and untranslated keys alike, so a key that is empty in one entry and filled
    // in another still counts as a duplicate.
    std::set<std::string> seen;
    for (const PoFile::Entry& e : catalogue.Entries()) {
        auto at = [&] { return "line " + std::to_string(e.line) + ": "; };
        if (e.context.empty()) {
            error = at() + "the entry \"" + e.id + "\" has no key (msgctxt)";
            return std::nullopt;
        }
        if (!seen.insert(e.context).second) {
            error = at() + "the key \"" + e.context + "\" is there twice";
            return std::nullopt;
        }
        if (e.text.empty() || e.fuzzy) {
            table.untranslated_[e.context] = e.line;
            table.sources_[e.context] = e.id;
            continue;
        }
        table.Set(e.context, e.text, e.id);
    }
    return table;
}

// The pointer leads into the map, so it stays good while other keys are added, and a later Set of
// the same key changes the text behind it.
const std::string* TranslationTable::Find(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

const std::string* TranslationTable::Source(const std::string& key) const {
    auto it = sources_.find(key);
    return it == sources_.end() ? nullptr : &it->second;
}

void TranslationTable::Set(const std::string& key, std::string text, std::string source) {
    // Keeps a key from being in both texts_ and untranslated_ once it gets a text.
    untranslated_.erase(key);
    texts_[key] = std::move(text);
    sources_[key] = std::move(source);
}

}  // namespace engine
