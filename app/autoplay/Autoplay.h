#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/ErrandRunner.h"
#include "app/autoplay/HudTaps.h"
#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/PlayerView.h"
#include "app/autoplay/ReachMap.h"
#include "app/autoplay/SteadyPlayer.h"

namespace engine {
class SceneManager;
}

// Plays the clinic for a while as a steady player would, only through what a player has: the
// joystick, the HUD's buttons and dialogs, and standing still. It looks at the screen every
// tenth of a second, takes about 0.3 s to react between errands, and runs the game's fixed
// frames as fast as the machine allows.
class Autoplay {
  public:
    struct Options {
        double minutes = 0;
        std::string report;   // where the JSON report goes; empty: none
        bool quiet = false;   // no progress lines on the log
        uint32_t seed = 0;    // the run's seed, for the report
        bool events = false;  // also accept a random event now and then
    };

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kFramesPerLook = 6;
    static constexpr double kReactionSeconds = 0.3;

    Autoplay(engine::SceneManager& scenes, Options options);

    // Loads "Main" and plays; returns the exit status (0, or 1 when the clinic cannot be played
    // or the report cannot be written).
    int Run();
    const AutoplayReport& Report() const { return report_; }

  private:
    void Look(double now);
    void Progress(double now, bool last) const;
    bool WriteReport() const;

    engine::SceneManager& scenes_;
    Options options_;
    PlayerView view_;
    ReachMap map_;
    JoystickPilot pilot_;
    HudTaps taps_;
    SteadyPlayer player_;
    ErrandRunner runner_;
    AutoplayReport report_;
    std::deque<Errand> job_;
    bool running_ = false;
    double readyAt_ = 0;  // the next errand starts no sooner
};
