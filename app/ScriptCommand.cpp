/*
 * Parses one script line into a ScriptCommand without touching the game. The line is split into
 * words, the first word picks the branch, and that branch checks its arguments and fills only the
 * fields its Kind uses. Whether a named object or button exists is not checked here. An empty
 * result has two meanings, which the caller tells apart by `error`: empty for a line to skip, set
 * for a bad one.
 */
#include "app/ScriptCommand.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/platform/UtcTime.h"

namespace {

// Splits at white space, which includes the '\r' that a Windows line ending leaves behind.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars does not accept a leading '+', so it is skipped by hand. The number has to reach
    // the end of the text: "1.5" read as a whole number stops at the dot and is refused. "inf" and
    // "nan" parse as floating-point values, hence the isfinite test.
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, out);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out)) return false;
    }
    return ec == std::errc() && stop == end && begin != end;
}

// The rest of the line after the command word, as written (names may hold spaces).
std::string Rest(const std::string& line, const std::string& word) {
    // The word is the first on the line, so the first match is the command itself. For "warp Bed
    // 2\r" the name starts at 5 and ends at 9, which gives the 5 characters "Bed 2"; spaces inside
    // a name stay as written.
    size_t start = line.find(word) + word.size();
    size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string::npos) return {};
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::optional<ScriptCommand> ScriptCommand::Parse(const std::string& line, std::string& error) {
    // Clearing first matters to callers that reuse the string: an old message would turn a blank
    // line into an error.
    error.clear();
    std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return std::nullopt;

    ScriptCommand c;
    const std::string& verb = w[0];
    auto expectArgs = [&](size_t n) {
        if (w.size() - 1 == n) return true;
        error = "\"" + verb + "\" takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") +
                ", got " + std::to_string(w.size() - 1);
        return false;
    };
    auto number = [&](const std::string& text, auto& out, const char* what) {
        if (ParseNumber(text, out)) return true;
        error = "\"" + text + "\" is not " + what;
        return false;
    };

    if (verb == "run") {
        if (!expectArgs(1) || !number(w[1], c.seconds, "a number of seconds")) return std::nullopt;
        if (c.seconds < 0) {
            error = "run: seconds must be at least 0";
            return std::nullopt;
        }
        // The message spells out the value of kMaxRunSeconds, so the two have to change together.
        if (c.seconds > kMaxRunSeconds) {
            error = "run: seconds must be at most 1000000";
            return std::nullopt;
        }
        c.kind = Kind::Run;
    } else if (verb == "drag") {
        if (!expectArgs(2) || !number(w[1], c.x, "a number") || !number(w[2], c.y, "a number"))
            return std::nullopt;
        c.kind = Kind::Drag;
    } else if (verb == "release") {
        if (!expectArgs(0)) return std::nullopt;
        c.kind = Kind::Release;
    } else if (verb == "warp") {
        float x = 0, z = 0;
        // Exactly two numbers mean a point; other arguments are a name. "warp 3 4" goes to a
        // point, "warp Bed 2" to the object "Bed 2", and "warp 5" to an object called "5". The
        // locals keep a half-parsed attempt out of `c`.
        if (w.size() == 3 && ParseNumber(w[1], x) && ParseNumber(w[2], z)) {
            c.kind = Kind::WarpToPoint;
            c.x = x;
            c.y = z;
        } else if (w.size() >= 2) {
            c.kind = Kind::WarpToObject;
            c.name = Rest(line, verb);
        } else {
            error = "\"warp\" takes an object name or two numbers X Z";
            return std::nullopt;
        }
    } else if (verb == "tap") {
        if (w.size() < 2) {
            error = "\"tap\" takes the path of a button";
            return std::nullopt;
        }
        c.kind = Kind::Tap;
        c.name = Rest(line, verb);
    } else if (verb == "gold") {
        // Read in 64 bits so that 3000000000 is reported as outside the balance's range rather
        // than as no whole number; after the check the cast to int loses nothing.
        long long amount = 0;
        if (!expectArgs(1) || !number(w[1], amount, "a whole number")) return std::nullopt;
        if (amount < INT_MIN || amount > INT_MAX) {
            error = "gold: " + w[1] + " is outside the balance's range";
            return std::nullopt;
        }
        c.kind = Kind::Gold;
        c.gold = static_cast<int>(amount);
    } else if (verb == "path") {
        if (!expectArgs(4) || !number(w[1], c.x, "a number") || !number(w[2], c.y, "a number") ||
            !number(w[3], c.toX, "a number") || !number(w[4], c.toZ, "a number"))
            return std::nullopt;
        c.kind = Kind::Path;
    } else if (verb == "ad") {
        // The count is tested first, so w[1] exists when it is compared.
        if (w.size() != 2 || (w[1] != "finish" && w[1] != "close")) {
            error = "\"ad\" takes finish or close";
            return std::nullopt;
        }
        c.kind = w[1] == "finish" ? Kind::AdFinish : Kind::AdClose;
    } else if (verb == "clock") {
        if (!expectArgs(1)) return std::nullopt;
        std::optional<engine::UtcSeconds> utc = engine::UtcDateTime::ParseIso8601(w[1]);
        if (!utc) {
            error = "clock: \"" + w[1] + "\" " + kClockFormatError;
            return std::nullopt;
        }
        c.kind = Kind::Clock;
        c.utc = *utc;
    } else if (verb == "state") {
        if (!expectArgs(0)) return std::nullopt;
        c.kind = Kind::State;
    } else if (verb == "quit") {
        if (!expectArgs(0)) return std::nullopt;
        c.kind = Kind::Quit;
    } else {
        error = "unknown command \"" + verb + "\"";
        return std::nullopt;
    }
    return c;
}
