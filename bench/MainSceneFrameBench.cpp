// One frame of the game's own "Main" scene as the window draws it: the clinic built from its
// layout with every plot bought (all floors, beds, pots, stations and props in place), the
// keeper, the world labels and the HUD, through the main camera's follow view. Drawn into a
// hidden window: under Xvfb (SDL_VIDEODRIVER=x11) or the offscreen driver, on a machine
// without a GPU that is Mesa's llvmpipe on the CPU.
//   xvfb-run -s "-screen 0 1080x1920x24" env SDL_VIDEODRIVER=x11
//       build/bench/benchmarks --benchmark_filter=MainScene
// Set CRITTER_BENCH_SHOT=/some/name.png to keep a picture of the 1080 x 1920 frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/FrameBench.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/picture/PictureCache.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/Storage.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/ObjectPool.h"
#include "game/expansion/BuildControl.h"
#include "game/scenes/GameScenes.h"

namespace {

const std::string kAssets = std::string(CRITTER_CLINIC_SOURCE_DIR) + "/assets";

// The game's scene on a data directory of its own, with everything for sale bought.
class FullClinic {
  public:
    bool Load(std::string& error) {
        dir_ = std::filesystem::temp_directory_path() / "critter-bench-main-scene";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Storage::Open(dir_);
        ObjectPool::Instance().Clear();
        if (!GameScenes::Register(*scenes_, kAssets, error)) return false;
        engine::Scene* scene = scenes_->LoadScene("Main");
        if (!scene) {
            error = "the scene \"Main\" does not load";
            return false;
        }
        scenes_->Frame(0);
        for (BuildControl* plot : scene->FindObjectsOfType<BuildControl>(true)) {
            plot->states = BuildingStates::Show;
            plot->InitStates(false);
        }
        for (int i = 0; i < 60; ++i) scenes_->Frame(1.f / 60);  // the camera settles
        return true;
    }
    ~FullClinic() {
        scenes_.reset();  // the scene goes before the stores it writes to
        ObjectPool::Instance().Clear();
        engine::Storage::Close();
        std::filesystem::remove_all(dir_);
    }
    engine::Scene* Scene() { return scenes_->ActiveScene(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::SceneManager> scenes_ = std::make_unique<engine::SceneManager>();
};

void BM_MainSceneFrame(benchmark::State& state) {
    auto window =
        framebench::OpenWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!window) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    std::string error;
    engine::FontLibrary fonts;
    if (!fonts.AddGameFonts(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GlyphAtlas glyphs(fonts);
    engine::PictureCache pictures(kAssets);
    auto clinic = std::make_unique<FullClinic>();
    if (!clinic->Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = std::make_unique<engine::Renderer>();
    auto ui = std::make_unique<engine::UIRenderer>(&pictures, &glyphs);
    engine::Camera* camera = engine::Camera::Main();
    engine::RenderStats stats;
    auto frame = [&] {
        renderer->BeginFrame();
        renderer->Render(*clinic->Scene(), *camera);
        ui->Draw(renderer->Overlay(), camera);
        renderer->RenderOverlay();
        stats = renderer->Stats();
    };
    framebench::TimeFrames(state, frame);  // the first frame uploads meshes, pictures and glyphs
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["overlayQuads"] = stats.overlayQuads;
    ui.reset();  // textures and buffers go before the context
    renderer.reset();
    clinic.reset();
}
BENCHMARK(BM_MainSceneFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
