#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One line of a headless script, parsed.
struct ScriptCommand {
    enum class Kind {
        Run,
        Drag,
        Release,
        WarpToObject,
        WarpToPoint,
        Tap,
        Gold,
        State,
        Path,
        Quit,
        AdFinish,
        AdClose,
        Clock
    };

    // The longest stretch of game time one run (or --at) may ask for, about eleven days: frames
    // are counted in 64-bit integers and game time in doubles, and far larger numbers would
    // overflow the count or never be reached by adding frame after frame.
    static constexpr double kMaxRunSeconds = 1e6;
    // What a bad clock value is told, after the value.
    static constexpr const char* kClockFormatError =
        "is not an ISO-8601 time like 2023-05-07T14:03:09Z";

    Kind kind = Kind::State;
    double seconds = 0;      // run
    float x = 0, y = 0;      // drag DX DY, warp X Z, path: from X Z
    float toX = 0, toZ = 0;  // path: to X Z
    int gold = 0;            // gold
    int64_t utc = 0;         // clock: seconds since 1970 UTC
    std::string name;        // warp NAME, tap PATH

    // Parses one line. Returns nothing for a blank or comment line and for a bad line, which
    // sets `error` (and leaves it empty otherwise).
    static std::optional<ScriptCommand> Parse(const std::string& line, std::string& error);
};
