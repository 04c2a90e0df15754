/*
 * Drives the game from text commands: ScriptCommand parses a line, and Execute carries it out on
 * the scene active at that moment. Run and RunText load the start scene and work through a whole
 * stream up to the first error, while RunCommand runs a single line on a game already going. The
 * run command steps the game through Advance, whose frame count gives the time shown in snapshots.
 */
#include "app/HeadlessDriver.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Snapshot.h"
#include "app/actions/DriverActions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/UtcClock.h"
#include "engine/text/PrintableText.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"

HeadlessDriver::HeadlessDriver(engine::SceneManager& scenes) : scenes_(scenes), out_(&std::cout) {
    if (!engine::EventSystem::Current()) ownEvents_ = std::make_unique<engine::EventSystem>();
}

// Defined here because the header only declares EventSystem, and unique_ptr needs the full type to
// delete it.
HeadlessDriver::~HeadlessDriver() = default;

int HeadlessDriver::Run(const std::string& path) {
    if (path.empty() || path == "-") return RunLines(std::cin);
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("error: cannot read the script \"%s\"",
                           engine::PrintableText(path).c_str());
        return 2;
    }
    return RunLines(file);
}

int HeadlessDriver::RunText(const std::string& script) {
    std::istringstream in(script);
    return RunLines(in);
}

// Returns 1 when the start scene cannot be loaded. quit_ is never reset, so after a quit another
// run on the same driver loads the scene but reads no line. `number` counts blank and comment
// lines too, so it matches the line in the script file.
int HeadlessDriver::RunLines(std::istream& in) {
    if (!scenes_.LoadScene(startScene_)) return 1;
    // A frame of no length runs every before-first-frame step, so the first snapshot already
    // shows the loaded game.
    scenes_.Frame(0);
    std::string line;
    for (int number = 1; !quit_ && std::getline(in, line); ++number) {
        std::string error;
        auto command = ScriptCommand::Parse(line, error);
        if (!command && error.empty()) continue;  // blank or comment
        if (!command || !Execute(*command, error)) {
            // The message quotes the script, which may hold any bytes: never echo a raw control
            // character to the terminal.
            engine::Log::Error("error: line %d: %s", number, engine::PrintableText(error).c_str());
            return 2;
        }
    }
    return 0;
}

bool HeadlessDriver::RunCommand(const std::string& line, std::ostream& out, std::string& error) {
    auto command = ScriptCommand::Parse(line, error);
    if (!command) return error.empty();
    // Execute dereferences the active scene for most commands, so its absence has to be caught
    // first.
    if (!scenes_.ActiveScene()) {
        error = "no scene is running";
        return false;
    }
    // out_ is set back after the command because the caller's stream may not outlive this call.
    out_ = &out;
    const bool done = Execute(*command, error);
    out_ = &std::cout;
    return done;
}

// Rounds to whole frames: 0.1 s is 6 frames, 0.01 s (0.6 of a frame) is 1, and 0.008 s (0.48) is
// none. The remainder is not carried over, so repeating "run 0.008" does not move the game.
void HeadlessDriver::Advance(double seconds) {
    int64_t frames = std::llround(seconds / kFrameSeconds);
    for (int64_t i = 0; i < frames; ++i) {
        scenes_.Frame(static_cast<float>(kFrameSeconds));
        ++framesRun_;
        // The frame is already counted when the hook is asked, so the one that ends the run is
        // part of the game time.
        if (frameHook_ && !frameHook_()) {
            quit_ = true;
            return;
        }
    }
}

bool HeadlessDriver::Execute(const ScriptCommand& c, std::string& error) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Run:
            Advance(c.seconds);
            return true;
        case Kind::Gold: {
            // The script names a balance, not a step, so the difference is added: "gold 500" at a
            // balance of 120 adds 380.
            GameManager* gm = GameManager::Instance();
            if (!gm) {
                error = "the scene has no game manager";
                return false;
            }
            // In 64 bits: the step between two balances may not fit in an int.
            gm->AddGoldCoinNum(int64_t{c.gold} - gm->GoldCoinNum());
            return true;
        }
        case Kind::State:
            *out_ << Snapshot::Take(*scenes_.ActiveScene(), framesRun_ * kFrameSeconds) << '\n';
            // Lets a reader at the other end of a pipe get the line before the next command runs.
            out_->flush();
            return true;
        case Kind::Path:
            return DriverActions::Path(*scenes_.ActiveScene(), c.x, c.y, c.toX, c.toZ, *out_,
                                       error);
        case Kind::Quit:
            quit_ = true;
            return true;
        case Kind::Drag:
            return DriverActions::Drag(*scenes_.ActiveScene(), c.x, c.y, error);
        case Kind::Release:
            return DriverActions::Release(*scenes_.ActiveScene(), error);
        case Kind::WarpToObject:
            return DriverActions::WarpToObject(*scenes_.ActiveScene(), c.name, error);
        case Kind::WarpToPoint:
            // Parse stores the Z of a floor point in `y`.
            return DriverActions::WarpToPoint(*scenes_.ActiveScene(), c.x, c.y, error);
        case Kind::Tap:
            return DriverActions::Tap(*scenes_.ActiveScene(), c.name, error);
        case Kind::AdFinish:
            return DriverActions::FinishAd(error);
        case Kind::AdClose:
            return DriverActions::CloseAd(error);
        case Kind::Clock:
            engine::UtcClock::SetNow(c.utc);
            return true;
    }
    // The Kinds declared now all return above; a new one without a case would end up here and
    // count as done.
    return true;
}
