#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/UtcTime.h"
#include "game/ads/AdsMode.h"

// What the game was asked to do on its command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::string dataDir;           // empty: the default data directory
    std::optional<uint32_t> seed;  // absent: seeded from the clock
    std::string script;            // empty or "-": standard input
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;  // write a PNG of the frame at `screenshotAt` seconds, then quit
    double screenshotAt = 0;
    std::string language;   // "cn", "en" or "tw" for this run only; empty: the stored choice
    bool fromLoad = false;  // a script or screenshot starts at the loading scene, not in "Main"
    AdsMode ads = AdsMode::Sim;
    double autoplayMinutes = 0;   // above 0: the bot plays this long instead of a script
    std::string report;           // the bot's report file; empty: none
    bool quiet = false;           // the bot shows no progress
    bool autoplayEvents = false;  // the bot also accepts random events now and then
    bool signIn = true;           // --no-sign-in: the sign-in panel stays closed at this start
    std::optional<engine::UtcSeconds> clock;  // absent: the machine's clock

    // Parses argv; on a bad flag or value returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
