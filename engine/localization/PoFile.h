#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The entries of a gettext catalogue (.po), as translators' tools write them:
//
//     # a comment for translators
//     msgctxt "hud.sign.title"
//     msgid "Daily sign-in"
//     msgstr "每日签到"
//
// Strings may continue on the following lines ("..." each), with the C escapes \n \t \" \\.
// The entry with an empty msgid and no context is the header ("Name: value" lines). Plural
// forms keep only msgstr[0]; entries marked "#, fuzzy" are kept but flagged, since gettext does
// not use them. Anything else is an error naming the line.
class PoFile {
  public:
    struct Entry {
        std::string context;  // msgctxt; empty when the entry has none
        std::string id;       // msgid
        std::string text;     // msgstr (msgstr[0] for plurals)
        bool fuzzy = false;
        int line = 0;  // where the entry starts, for messages
    };

    // Nothing, with `error` set to "line N: ...", when the text is not a catalogue.
    static std::optional<PoFile> Parse(std::string_view text, std::string& error);

    const std::vector<Entry>& Entries() const { return entries_; }
    // A header field ("Language", "X-Font-Family"), or empty.
    std::string Header(const std::string& name) const;

  private:
    std::vector<Entry> entries_;
    std::map<std::string, std::string> header_;
};

}  // namespace engine
