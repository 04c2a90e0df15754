#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/ScriptCommand.h"

namespace engine {
class EventSystem;
class SceneManager;
}  // namespace engine

// Plays the real game (from "Main", or from the loading scene) from a script of player actions, one
// command at a time, in fixed frames of 1/60 s, and prints snapshots of the game's state on
// request.
class HeadlessDriver {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(engine::SceneManager& scenes);
    ~HeadlessDriver();

    // Runs the script at `path` (empty or "-": standard input). Returns the exit status:
    // 0 at the end or on quit, 2 for a bad script.
    int Run(const std::string& path);
    // Runs a script given as text.
    int RunText(const std::string& script);

    // Runs one command on the game as it stands, without loading the scene: the page's driver,
    // between the frames of the game in the browser. Snapshots and paths go to `out`. False
    // with `error` set for a bad command; a blank or comment line does nothing.
    bool RunCommand(const std::string& line, std::ostream& out, std::string& error);
    // The scene the run starts in: "Main" unless told otherwise ("Load": through the loading
    // scene, as the window starts).
    void SetStartScene(std::string name) { startScene_ = std::move(name); }

    // Called after every frame the script advances (the windowed game draws it); returning
    // false ends the script there, as quit would. Headless runs set none.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }
    double GameSeconds() const { return framesRun_ * kFrameSeconds; }
    // The script said quit, or the frame hook ended it.
    bool QuitRequested() const { return quit_; }

  private:
    int RunLines(std::istream& in);
    // False with `error` set when the command cannot be carried out.
    bool Execute(const ScriptCommand& command, std::string& error);
    void Advance(double seconds);

    engine::SceneManager& scenes_;
    std::ostream* out_;
    std::string startScene_ = "Main";
    int64_t framesRun_ = 0;
    bool quit_ = false;
    std::function<bool()> frameHook_;
    // A run without a window has no input of its own: the driver's fingers press through this.
    std::unique_ptr<engine::EventSystem> ownEvents_;
};
