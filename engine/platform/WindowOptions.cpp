/*
 * Turns command-line arguments into window options, starting from the defaults and overwriting
 * only what a valid argument sets. Arguments are read left to right, so the last valid size wins.
 */
#include "engine/platform/WindowOptions.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

// "540x960" into width and height; false when it is not two positive sizes.
bool ParseSize(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    // For "540x960" x is 3: the width is read from the first three characters, the height from
    // those after the separator.
    auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, w);
    auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (wErr != std::errc{} || hErr != std::errc{}) return false;
    // Both numbers must fill their part, so "540x960px" fails on the leftover "px".
    if (wEnd != text.data() + x || hEnd != text.data() + text.size()) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    // Written only after every check, so a bad size leaves the caller's values intact.
    width = w;
    height = h;
    return true;
}
}  // namespace

WindowOptions WindowOptions::FromArgs(int argc, const char* const* argv) {
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--window") {
            if (i + 1 >= argc || !ParseSize(argv[i + 1], options.width, options.height)) {
                Log::Warning("--window wants a size like 540x960; using %dx%d", options.width,
                             options.height);
            }
            // The value is skipped even when it was bad, so it is not read as an option itself.
            if (i + 1 < argc) ++i;
        }
    }
    return options;
}

}  // namespace engine
