/*
 * Turns layout text into a finished layout::Layout, or into one message that starts with the
 * source name. LoadLayout reads a file and hands its text to ParseLayout, which runs a fixed
 * chain: nesting depth, JSON syntax, repeated fields, conversion by LayoutParser, then the rules
 * of LayoutValidator. Each stage relies on the one before it, and the first failure ends the chain
 * through Failure.
 */
#include "game/scenes/LayoutLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonNesting.h"
#include "engine/text/PrintableText.h"
#include "game/scenes/DuplicateFieldWatch.h"
#include "game/scenes/LayoutParser.h"
#include "game/scenes/LayoutValidator.h"

using Json = nlohmann::ordered_json;

namespace {

// Far deeper than the layout ever nests (9 levels); a file nested tens of thousands of levels
// deep would run the stack out while it is parsed and copied.
constexpr int kMaxDepth = 64;

std::optional<layout::Layout> Failure(const std::string& message, std::string* error) {
    // The message can quote text from the file, so it is logged as an argument of "%s", where a
    // percent sign in it stays plain text.
    if (error)
        *error = message;
    else
        engine::Log::Error("%s", engine::PrintableText(message).c_str());
    return std::nullopt;
}

}  // namespace

std::optional<layout::Layout> ParseLayout(std::string_view text, const std::string& sourceName,
                                          std::string* error) {
    if (std::optional<int> line = engine::JsonNesting::LineDeeperThan(text, kMaxDepth)) {
        return Failure(sourceName + ": line " + std::to_string(*line) + ": nested deeper than " +
                           std::to_string(kMaxDepth) + " levels",
                       error);
    }
    Json root;
    DuplicateFieldWatch watch;
    try {
        root = Json::parse(
            text,
            [&watch](int, nlohmann::detail::parse_event_t event, Json& parsed) {
                using Event = nlohmann::detail::parse_event_t;
                switch (event) {
                    case Event::object_start:
                        watch.ObjectStart();
                        break;
                    case Event::array_start:
                        watch.ArrayStart();
                        break;
                    case Event::key:
                        watch.Key(parsed.get<std::string>());
                        break;
                    case Event::object_end:
                    case Event::array_end:
                        watch.End();
                        break;
                    case Event::value:
                        watch.Value();
                        break;
                }
                // Returning true keeps the value in the tree. The callback only observes: the
                // finished tree holds a key once, so a repeated field shows up only in these
                // events.
                return true;
            },
            /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {  // parse errors; nothing else leaves this function
        std::string what = e.what();
        // The library puts a tag such as "[json.exception.parse_error.101] " before its text;
        // cutting after "] " leaves the readable part.
        auto tag = what.find("] ");
        return Failure(sourceName + ": " + (tag == std::string::npos ? what : what.substr(tag + 2)),
                       error);
    }
    if (watch.Found()) return Failure(sourceName + ": " + watch.Message(), error);

    layout::Layout result;
    std::string problem;
    if (!LayoutParser::Parse(root, problem, result) || !LayoutValidator::Validate(result, problem))
        return Failure(sourceName + ": " + problem, error);
    return result;
}

std::optional<layout::Layout> LoadLayout(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Failure(path + ": cannot open the layout file", error);
    std::ostringstream text;
    // An empty file leaves `text` empty, which ParseLayout then reports as a parse error.
    text << file.rdbuf();
    if (file.bad()) return Failure(path + ": cannot read the layout file", error);
    return ParseLayout(text.str(), path, error);
}
