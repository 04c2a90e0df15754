/*
 * Reads a catalogue line by line into entries and header fields. Parse trims each line and takes
 * it as blank, a comment, a continued string or a keyword with its string, which Unquote decodes.
 * The entry being read and its current field carry over from line to line, until finish stores the
 * entry at a blank line, at the start of the next entry or at the end of the text. The first error
 * ends the parse, with its line number in the message.
 */
#include "engine/localization/PoFile.h"

#include <cctype>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A quoted string with its escapes; false when it is not one.
bool Unquote(std::string_view s, std::string& out) {
    // The size check turns away a lone quote, which would otherwise pass as both the opening and
    // the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return false;  // an unescaped quote inside
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash with nothing after it escaped the closing quote, so the string never ended.
        if (++i == s.size()) return false;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// The string that a continuation line extends. The plural fields have their own values so that
// their continuations are accepted and dropped.
enum class Field { None, Context, Id, IdPlural, Text, OtherPlural };

}  // namespace

std::optional<PoFile> PoFile::Parse(std::string_view text, std::string& error) {
    PoFile file;
    Entry entry;
    bool hasId = false, hasText = false, pendingFuzzy = false;
    Field field = Field::None;
    int number = 0;

    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // Closes the entry being read; false when it lacks its msgid or msgstr.
    auto finish = [&]() -> bool {
        // Nothing has been read yet, so repeated blank lines, or one after a comment, are no
        // error.
        if (!hasId && !hasText && entry.context.empty()) return true;
        if (!hasId || !hasText) return false;
        if (entry.id.empty() && entry.context.empty()) {
            size_t start = 0;
            while (start < entry.text.size()) {
                size_t end = entry.text.find('\n', start);
                if (end == std::string::npos) end = entry.text.size();
                std::string_view line(entry.text.data() + start, end - start);
                size_t colon = line.find(':');
                // The split is at the first colon, so "A: b:c" gives "b:c" under "A". A line
                // without a colon is passed over, and a repeated name keeps its last value.
                if (colon != std::string_view::npos)
                    file.header_[std::string(Trim(line.substr(0, colon)))] =
                        std::string(Trim(line.substr(colon + 1)));
                start = end + 1;
            }
        } else {
            file.entries_.push_back(entry);
        }
        entry = Entry{};
        hasId = hasText = false;
        field = Field::None;
        return true;
    };

    size_t pos = 0;
    // Position text.size() is still a line: after a final newline it is an empty one, which closes
    // the last entry.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        // A byte order mark is not white space to Trim and would hide the first keyword or '#'.
        if (number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line = Trim(line.substr(3));

        if (line.empty()) {
            if (!finish()) return fail("an entry needs both msgid and msgstr");
            continue;
        }
        if (line.front() == '#') {
            // The flag stands above its msgid, so it is held until that msgid takes it.
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos)
                pendingFuzzy = true;
            continue;
        }
        if (line.front() == '"') {
            std::string piece;
            if (!Unquote(line, piece)) return fail("a badly quoted string");
            switch (field) {
                case Field::Context:
                    entry.context += piece;
                    break;
                case Field::Id:
                    entry.id += piece;
                    break;
                case Field::Text:
                    entry.text += piece;
                    break;
                case Field::IdPlural:
                case Field::OtherPlural:
                    break;
                case Field::None:
                    return fail("a string that continues nothing");
            }
            continue;
        }

        size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return fail("a keyword without its string");
        std::string_view keyword = line.substr(0, space);
        std::string value;
        if (!Unquote(Trim(line.substr(space)), value)) return fail("a badly quoted string");

        // A msgid straight after its msgctxt finds neither flag set, so it joins that entry and
        // keeps the context.
        if (keyword == "msgctxt" || (keyword == "msgid" && (hasId || hasText))) {
            // A new entry starts without a blank line before it.
            if ((hasId || hasText) && !finish())
                return fail("an entry needs both msgid and msgstr");
        }
        if (keyword == "msgctxt") {
            // Whichever of msgctxt and msgid comes first sets the line; the other leaves it alone.
            if (entry.line == 0) entry.line = number;
            entry.context = value;
            field = Field::Context;
        } else if (keyword == "msgid") {
            if (entry.line == 0) entry.line = number;
            entry.id = value;
            entry.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
            hasId = true;
            field = Field::Id;
        } else if (keyword == "msgid_plural") {
            if (!hasId) return fail("msgid_plural before msgid");
            // The plural string had to be well quoted, but its value is not kept.
            field = Field::IdPlural;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            if (!hasId) return fail("msgstr before msgid");
            // Both spellings share this check, so msgstr[0] after a plain msgstr is refused too.
            if (hasText) return fail("a second msgstr in one entry");
            entry.text = value;
            hasText = true;
            field = Field::Text;
        } else if (keyword.substr(0, 7) == "msgstr[") {
            if (!hasText) return fail("msgstr[n] before msgstr[0]");
            field = Field::OtherPlural;
        } else {
            return fail("unknown keyword \"" + std::string(keyword) + "\"");
        }
    }
    // Closes an entry whose last line has no newline after it; otherwise there is nothing left to
    // close.
    if (!finish()) return fail("the last entry needs both msgid and msgstr");
    return file;
}

std::string PoFile::Header(const std::string& name) const {
    auto it = header_.find(name);
    // A missing field and one with an empty value look the same to the caller.
    return it == header_.end() ? std::string() : it->second;
}

}  // namespace engine
