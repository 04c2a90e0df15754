#pragma once

#include <string>

namespace engine {

// How the game window opens. Portrait by default, as on a phone.
struct WindowOptions {
    std::string title = "Critter Clinic";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // for tests, benchmarks and screenshots
    bool vsync = true;

    // Reads `--window WxH` and `--fullscreen`, ignoring every other argument. A bad size
    // prints one message and keeps the default.
    static WindowOptions FromArgs(int argc, const char* const* argv);
};

}  // namespace engine
