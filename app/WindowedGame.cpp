#include "app/WindowedGame.h"

#include <SDL.h>

#include <cmath>

#include "app/DriverPort.h"
#include "app/HeadlessDriver.h"
#include "app/SdlInput.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/picture/PictureCache.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"
#include "game/ads/AdsManager.h"
#include "game/player/GamepadControl.h"
#include "game/player/KeyboardSteering.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

namespace {
constexpr float kStep = static_cast<float>(HeadlessDriver::kFrameSeconds);
}

WindowedGame::WindowedGame(engine::SceneManager& scenes, const CommandLine& commandLine,
                           std::string assetsDir)
    : scenes_(scenes),
      commandLine_(commandLine),
      assetsDir_(std::move(assetsDir)),
      screenshotMode_(!commandLine.screenshot.empty()) {}

WindowedGame::~WindowedGame() {
    // The scene outlives the game's players: leave it none to call.
    AudioManager::UseOutput(nullptr, nullptr);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->MusicPlayer = nullptr;
        audio->SoundPlayer = nullptr;
    }
    driver_.reset();
    controllers_.reset();
    sound_.reset();
    music_.reset();
    audio_.reset();
    ui_.reset();  // textures go before the GL context
    renderer_.reset();
    window_.reset();
}

bool WindowedGame::Open() {
    // Fingers arrive as fingers; SDL's mouse copies of them (and touch copies of the mouse)
    // would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    engine::WindowOptions options;
    options.width = commandLine_.windowWidth;
    options.height = commandLine_.windowHeight;
    options.fullscreen = commandLine_.fullscreen;
    options.hidden = screenshotMode_;
    options.vsync = !screenshotMode_;
    window_ = engine::Window::Open(options);
    if (!window_) {
        engine::Log::Error("critter-clinic: cannot open the game window (%s).",
                           engine::Window::LastError().c_str());
        engine::Log::Error(
            "  Without a display, play headless: critter-clinic --headless --script FILE");
        return false;
    }
    renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->IsReady()) {
        engine::Log::Error("critter-clinic: the renderer's shaders do not build on this GL");
        return false;
    }

    fonts_ = std::make_unique<engine::FontLibrary>();
    std::string error;
    if (!fonts_->AddGameFonts(error)) {
        engine::Log::Error("critter-clinic: %s", error.c_str());
        return false;
    }
    glyphs_ = std::make_unique<engine::GlyphAtlas>(*fonts_);
    pictures_ = std::make_unique<engine::PictureCache>(assetsDir_);
    ui_ = std::make_unique<engine::UIRenderer>(pictures_.get(), glyphs_.get());

    // No sound card means silent play; a screenshot run makes no sound at all.
    audio_ = std::make_unique<engine::AudioDevice>();
    if (!screenshotMode_) audio_->Open();
    music_ = std::make_unique<engine::MusicPlayer>(*audio_, assetsDir_);
    sound_ = std::make_unique<engine::SoundPlayer>(*audio_, assetsDir_);
    AudioManager::UseOutput(music_.get(), sound_.get());

    if (!engine::EventSystem::Current()) ownEvents_ = std::make_unique<engine::EventSystem>();
    input_ = std::make_unique<SdlInput>(*window_);
    steering_ = std::make_unique<KeyboardSteering>();
    if (!screenshotMode_) controllers_ = std::make_unique<engine::GameControllers>();
    gamepad_ = std::make_unique<GamepadControl>();
    return true;
}

bool WindowedGame::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!input_->Handle(event, engine::EventSystem::Current())) leave_ = true;
        if (controllers_) controllers_->Handle(event);
    }
    window_->UpdateSize();
    Steer();
    return !leave_;
}

void WindowedGame::Steer() {
    // The keys drive the knob of whichever keeper the active scene has (a script may load the
    // scene again, with a new keeper).
    PlayerManager* keeper = PlayerManager::Instance();
    DragController* knob = keeper ? keeper->touch : nullptr;
    if (steering_->Knob() != knob) steering_->SetKnob(knob);
    // An ad over the game takes the player's input: the keeper stands, and neither keys nor a
    // pad press anything behind it.
    const bool adOnScreen = AdsManager::instance && AdsManager::instance->AdOnScreen();
    engine::Vector2 keys = adOnScreen ? engine::Vector2{} : SdlInput::KeyboardDirection();
    steering_->Feed(keys.y > 0, keys.y < 0, keys.x<0, keys.x> 0);
    if (controllers_) {
        std::vector<engine::ControllerButton> presses = controllers_->TakePresses();
        if (adOnScreen)
            gamepad_->Apply({}, {});
        else
            gamepad_->Apply(controllers_->LeftStick(), presses);
    }
}

void WindowedGame::Draw() {
    engine::Scene* scene = scenes_.ActiveScene();
    engine::Camera* camera = engine::Camera::Main();
    renderer_->BeginFrame();
    // Without a scene or a camera the 3D pass is skipped, but the UI is still drawn.
    if (scene && camera) renderer_->Render(*scene, *camera);
    ui_->Draw(renderer_->Overlay(), camera);
    renderer_->RenderOverlay();
}

// The capture sits between drawing and Swap, because GL leaves the back buffer's contents
// undefined after a swap.
bool WindowedGame::Shoot() {
    Draw();
    engine::Screenshot shot = engine::Screenshot::Capture();
    shotTaken_ = true;
    shotFailed_ = !shot.SavePng(commandLine_.screenshot);
    window_->Swap();
    return !shotFailed_;
}

// After every frame of the script: the screenshot when its moment has come, otherwise the
// frame on screen at the real pace.
bool WindowedGame::ScriptFrame() {
    if (!Pump()) return false;
    if (screenshotMode_) {
        // The small tolerance keeps rounding in the frame-count product from delaying the shot by
        // a frame. For --at 0.5, frame 29 (0.483 s) plays on and frame 30 takes the picture.
        if (driver_->GameSeconds() + 1e-9 < commandLine_.screenshotAt) return true;
        Shoot();
        // False makes the driver set its quit flag, which ends the script here.
        return false;
    }
    Draw();
    window_->Swap();
    // The measured frame time is ignored, since the driver advances the game in fixed steps; the
    // call just holds the pace.
    pacer_.WaitForNextFrame();
    return true;
}

int WindowedGame::PlayScript() {
    driver_ = std::make_unique<HeadlessDriver>(scenes_);
    if (commandLine_.fromLoad) driver_->SetStartScene("Load");
    driver_->SetFrameHook([this] { return ScriptFrame(); });
    int status = driver_->Run(commandLine_.script);
    if (status != 0 || shotTaken_ || leave_) return status;
    if (screenshotMode_) {
        // The script ended first: the game plays on by itself up to the moment.
        for (double t = driver_->GameSeconds(); t + 1e-9 < commandLine_.screenshotAt; t += kStep) {
            if (!Pump()) return 0;
            scenes_.Frame(kStep);
        }
        return Shoot() ? 0 : 1;
    }
    if (driver_->QuitRequested()) return 0;
    return Play();
}

int WindowedGame::Play() {
    if (!driver_) driver_ = std::make_unique<HeadlessDriver>(scenes_);
    DriverPort::Open(*driver_);
    engine::MainLoop::Run([this](float seconds) {
        if (!Pump()) return false;
        scenes_.Frame(seconds);
        Draw();
        window_->Swap();
        return true;
    });
    return 0;
}

int WindowedGame::Run() {
    if (!Open()) return 1;
    if (!commandLine_.script.empty()) return PlayScript();
    // A player starts at the loading scene; a screenshot in the clinic unless asked otherwise.
    const char* first = !screenshotMode_ || commandLine_.fromLoad ? "Load" : "Main";
    if (!scenes_.LoadScene(first)) {
        engine::Log::Error("critter-clinic: the scene \"%s\" does not load", first);
        return 1;
    }
    scenes_.Frame(0);
    if (!screenshotMode_) return Play();
    int64_t frames = std::llround(commandLine_.screenshotAt / HeadlessDriver::kFrameSeconds);
    for (int64_t i = 0; i < frames; ++i) {
        if (!Pump()) return 0;
        scenes_.Frame(kStep);
    }
    return Shoot() ? 0 : 1;
}
