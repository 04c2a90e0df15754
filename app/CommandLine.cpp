/*
 * Turns the program's arguments into a CommandLine value, or into one error text when something is
 * wrong, and holds the help text. Parse walks argv once from left to right, hands numbers and
 * sizes to the small parsers below, and stops at the first bad flag or value. Rules about
 * combinations of flags are checked after the walk. Nothing is carried out here: even a request
 * for help only sets a field, and acting on it is left to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "app/ScriptCommand.h"

namespace {

// The whole text has to be digits that fit in 32 bits. from_chars stops at the first character it
// cannot use, so "12a" ends early and is refused; "4294967296" is out of range, and a sign or a
// leading space fails at once. `out` may be written even when the answer is false: "12a" leaves 12
// in it.
bool ParseUnsigned(const std::string& text, uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// from_chars reads "inf" and "nan" as doubles, so isfinite has to turn them away. Both ends of the
// range are allowed: 0 and 1000000 pass, -1 and 1000001 do not. A number refused for its range is
// still left in `out`.
bool ParseSeconds(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
           out >= 0 && out <= ScriptCommand::kMaxRunSeconds;
}

// A day of game time is more than any run needs.
constexpr double kMaxAutoplayMinutes = 1440;

// Splits at the first 'x': "540x960" gives "540" and "960". A second 'x' stays in the height part
// and fails there, and a missing side is an empty text, which fails as well. `w` and `h` are
// written only when both sides pass.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint32_t pw = 0, ph = 0;
    if (!ParseUnsigned(text.substr(0, x), pw) || !ParseUnsigned(text.substr(x + 1), ph))
        return false;
    // The upper bound also keeps the casts to int below free of loss.
    if (pw < 64 || ph < 64 || pw > 8192 || ph > 8192) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

// One raw string, so line breaks and quotes appear as typed. The defaults in it are plain text,
// not read from the fields: a new default for windowWidth, say, has to be entered here too.
const char* CommandLine::Usage() {
    return R"(usage: critter-clinic [options]

Options:
  --headless          run without a window or audio device, driven by a script
  --script FILE       the script for --headless ("-" or absent: standard input)
  --data-dir DIR      where the save and preferences stores live
                      (default: $XDG_DATA_HOME/critter-clinic or ~/.local/share/critter-clinic)
  --seed N            seed every random draw with N (0 to 4294967295)
  --window WxH        window size in pixels (default 540x960)
  --fullscreen        open full screen
  --screenshot FILE   play --at S seconds, write the frame to FILE as PNG, then quit
  --at S              game seconds before the screenshot (default 0)
  --lang cn|en|tw     play in Simplified Chinese, English or Traditional Chinese this time
                      (the language chosen in the game's settings stays as it is)
  --from-load         start a script or screenshot at the loading scene (the window always
                      does; the headless driver otherwise starts in the clinic)
  --ads MODE          where ads come from: sim (placeholder ads, the default), nofill
                      (every ad load fails) or none (no ads: rewards are paid on the tap)
  --autoplay MINUTES  with --headless: a bot plays the clinic for MINUTES of game time with the
                      joystick and the HUD's buttons only, as fast as the machine allows
  --report FILE       with --autoplay: write the run's economy (unlocks, gold, waits) as JSON
  --quiet             with --autoplay: no progress lines
  --events            with --autoplay: the bot also accepts a random event every 3 minutes at
                      most, watching its ad (the investor's gift doubles the balance)
  --clock TIME        start the game's UTC clock at TIME (ISO-8601, e.g. 2023-05-07T14:03:09Z;
                      an offset such as +08:00 instead of Z is applied, none means UTC); it
                      runs on with the game from there
  --no-sign-in        leave the daily sign-in panel closed at this start (for scripts
                      about other things; the missions' new day still starts)
  --help              show this text

Script commands (one a line; blank lines and lines starting with # are skipped):
  run S               advance the game S seconds
  drag DX DY          hold a finger on the joystick dragged in screen direction (DX, DY)
  release             lift the finger
  warp NAME | warp X Z  put the keeper at a scene object or a floor point
  tap PATH            press and release the UI button at PATH
  gold N              set the balance to N
  ad finish           watch the ad on screen to its end: the reward, then the close
  ad close            close the ad on screen (before its countdown ends: no reward)
  clock TIME          set the game's UTC clock to TIME (as --clock); it runs on from there
  state               print the game's state as one line of JSON
  quit                close the game
)";
}

// A flag given twice keeps its last value, and --help does not end the walk: a bad flag after it
// still makes the call fail. Some fields are filled in before their value is checked, which does
// no harm because a failure returns nothing and drops `cl`.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument and moves the loop's own `i` past it, so that it is not read
        // again as a flag. It is taken whatever it looks like: "--script --quiet" makes "--quiet"
        // the script's path.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            cl.help = true;
        } else if (flag == "--fullscreen") {
            cl.fullscreen = true;
        } else if (flag == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
            // An empty dataDir stands for the default directory, so without this check an empty
            // argument, as from an unset shell variable, would quietly select that one.
            if (cl.dataDir.empty()) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
        } else if (flag == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            uint32_t seed = 0;
            if (!ParseUnsigned(v, seed)) {
                error = "--seed: \"" + v + "\" is not a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            // The field is optional so that "--seed 0" differs from giving no seed.
            cl.seed = seed;
        } else if (flag == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, cl.windowWidth, cl.windowHeight)) {
                error = "--window: \"" + v + "\" is not a size like 540x960 (64 to 8192 each)";
                return std::nullopt;
            }
        } else if (flag == "--lang") {
            if (!value(cl.language)) return std::nullopt;
            if (cl.language != "cn" && cl.language != "en" && cl.language != "tw") {
                error = "--lang: \"" + cl.language + "\" is not one of cn, en, tw";
                return std::nullopt;
            }
        } else if (flag == "--from-load") {
            cl.fromLoad = true;
        } else if (flag == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (flag == "--at") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, cl.screenshotAt)) {
                error = "--at: \"" + v + "\" is not a number of seconds (0 to 1000000)";
                return std::nullopt;
            }
        } else if (flag == "--ads") {
            if (!value(v)) return std::nullopt;
            auto mode = ParseAdsMode(v);
            if (!mode) {
                error = "--ads: \"" + v + "\" is not sim, nofill or none";
                return std::nullopt;
            }
            cl.ads = *mode;
        } else if (flag == "--autoplay") {
            if (!value(v)) return std::nullopt;
            // ParseSeconds supplies the number format, but its limit is wider than the one for
            // minutes, so the range is checked again. Zero is refused because the checks after the
            // loop read 0 as "no bot run"; 0.5 passes and means half a minute.
            if (!ParseSeconds(v, cl.autoplayMinutes) || cl.autoplayMinutes <= 0 ||
                cl.autoplayMinutes > kMaxAutoplayMinutes) {
                error =
                    "--autoplay: \"" + v + "\" is not a number of minutes (above 0, up to 1440)";
                return std::nullopt;
            }
        } else if (flag == "--report") {
            if (!value(cl.report)) return std::nullopt;
            // An empty `report` is how the field says that no report is wanted, so an empty name
            // cannot be stored as a request for one.
            if (cl.report.empty()) {
                error = "--report needs a file";
                return std::nullopt;
            }
        } else if (flag == "--quiet") {
            cl.quiet = true;
        } else if (flag == "--events") {
            cl.autoplayEvents = true;
        } else if (flag == "--no-sign-in") {
            cl.signIn = false;
        } else if (flag == "--clock") {
            if (!value(v)) return std::nullopt;
            cl.clock = engine::UtcDateTime::ParseIso8601(v);
            if (!cl.clock) {
                error = "--clock: \"" + v + "\" " + ScriptCommand::kClockFormatError;
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // This has to wait for the end of the loop: in "--autoplay 10 --headless", `headless` is still
    // false when --autoplay is read, and a test there would refuse a valid line.
    if (cl.autoplayMinutes > 0 && !cl.headless) {
        error = "--autoplay plays without a window: add --headless";
        return std::nullopt;
    }
    // The loop accepts only minutes above 0, so a value of 0 here means that --autoplay was not
    // given.
    if (cl.autoplayMinutes <= 0 && (!cl.report.empty() || cl.quiet || cl.autoplayEvents)) {
        error = "--report, --quiet and --events go with --autoplay";
        return std::nullopt;
    }
    // A script of "-" is not empty, so it clashes with the bot too, although it names the same
    // standard input as leaving --script out.
    if (cl.autoplayMinutes > 0 && (cl.fromLoad || !cl.script.empty())) {
        error = "--autoplay plays by itself from the clinic: leave out --script and --from-load";
        return std::nullopt;
    }
    return cl;
}
