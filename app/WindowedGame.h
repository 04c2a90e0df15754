#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/platform/FramePacer.h"

namespace engine {
class AudioDevice;
class EventSystem;
class FontLibrary;
class GameControllers;
class GlyphAtlas;
class MusicPlayer;
class PictureCache;
class Renderer;
class SceneManager;
class SoundPlayer;
class UIRenderer;
class Window;
}  // namespace engine
class GamepadControl;
class HeadlessDriver;
class KeyboardSteering;
class SdlInput;

// The game in a window: the clinic drawn in 3D with its HUD over it, steered by mouse, touch,
// keyboard or a game controller, with music and effects. It opens at the loading scene. One
// frame is: input, SceneManager::Frame with the real frame time (60 frames a second), the scene
// through the main camera, the UI, then the swap.
//
// With --script the driver's commands play in the window at the driver's fixed 1/60 s steps
// (in "Main" from the start, or from the loading scene with --from-load);
// when the script ends the game goes on with the player. With --screenshot FILE the game plays
// --at seconds of game time in fixed steps, as fast as it can (alone or with the script), draws
// that frame, writes it as PNG and quits; no sound is made.
class WindowedGame {
  public:
    WindowedGame(engine::SceneManager& scenes, const CommandLine& commandLine,
                 std::string assetsDir);
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;
    ~WindowedGame();

    // The exit status: 0 when the player leaves or the screenshot is written, 1 when the window,
    // the fonts or the scene cannot be had, 2 for a bad script.
    int Run();

  private:
    bool Open();
    // Polls every pending event; false when the player leaves.
    bool Pump();
    // Steering from the keys, for this frame.
    void Steer();
    void Draw();
    // Draws the frame, writes the screenshot and says whether that worked.
    bool Shoot();
    bool ScriptFrame();
    int PlayScript();
    int Play();

    engine::SceneManager& scenes_;
    CommandLine commandLine_;
    std::string assetsDir_;
    bool screenshotMode_ = false;
    bool shotTaken_ = false;
    bool shotFailed_ = false;
    bool leave_ = false;
    engine::FramePacer pacer_;

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::GlyphAtlas> glyphs_;
    std::unique_ptr<engine::PictureCache> pictures_;
    std::unique_ptr<engine::UIRenderer> ui_;
    std::unique_ptr<engine::AudioDevice> audio_;
    std::unique_ptr<engine::MusicPlayer> music_;
    std::unique_ptr<engine::SoundPlayer> sound_;
    std::unique_ptr<engine::EventSystem> ownEvents_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<KeyboardSteering> steering_;
    std::unique_ptr<engine::GameControllers> controllers_;
    std::unique_ptr<GamepadControl> gamepad_;
    std::unique_ptr<HeadlessDriver> driver_;
};
