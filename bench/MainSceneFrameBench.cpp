// One frame of the game's own "Main" scene as the window draws it: the clinic built from its
// layout with every plot bought (all floors, beds, pots, stations and props in place), the
// keeper, the world labels and the HUD, through the main camera's follow view. Drawn into a
// window shown on an Xvfb screen (SDL_VIDEODRIVER=x11), or a hidden one on the offscreen
// driver, whose swap presents nothing; on a machine without a GPU that is Mesa's llvmpipe on
// the CPU.
//   xvfb-run -s "-screen 0 1080x1920x24" env SDL_VIDEODRIVER=x11 build/bench/benchmarks
//       --benchmark_filter=MainScene
// Set CRITTER_BENCH_SHOT=/some/name.png to keep a picture of the 1080 x 1920 frame. The
// ...WithWaiters variant has the four waiters hired and half a minute into their work.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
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
#include "game/engagement/SignInManager.h"
#include "game/expansion/BuildControl.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ClinicSession.h"

namespace {

const std::string kAssets = std::string(CRITTER_CLINIC_SOURCE_DIR) + "/assets";

// The game's scene on a data directory of its own, with everything for sale bought.
class FullClinic {
  public:
    bool Load(std::string& error, bool withWaiters) {
        dir_ = std::filesystem::temp_directory_path() / "critter-bench-main-scene";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Storage::Open(dir_);
        ObjectPool::Instance().Clear();
        // The clinic as a returning player sees it: the day's sign-in panel, which covers it at
        // a first start, stays closed.
        SignInManager::openAtStart = false;
        // Waiters need their shops' counters registered, which the stored progress gives.
        if (withWaiters) testsupport::ClinicSession::StoreEveryPlotBought(true);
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
        // The camera settles; the waiters get to work.
        for (int i = 0; i < (withWaiters ? 30 * 60 : 60); ++i) scenes_->Frame(1.f / 60);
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

// Everything a drawn frame of the clinic needs, in a hidden window of the benchmark's size.
class DrawnClinic {
  public:
    // False, with the benchmark skipped and told why, when something cannot be set up.
    bool Open(benchmark::State& state, bool withWaiters = false) {
        window_ = framebench::OpenWindow(static_cast<int>(state.range(0)),
                                         static_cast<int>(state.range(1)));
        if (!window_) {
            state.SkipWithError("no OpenGL ES 3 context");
            return false;
        }
        std::string error;
        fonts_ = std::make_unique<engine::FontLibrary>();
        clinic_ = std::make_unique<FullClinic>();
        if (!fonts_->AddGameFonts(error) || !clinic_->Load(error, withWaiters)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        glyphs_ = std::make_unique<engine::GlyphAtlas>(*fonts_);
        pictures_ = std::make_unique<engine::PictureCache>(kAssets);
        renderer_ = std::make_unique<engine::Renderer>();
        ui_ = std::make_unique<engine::UIRenderer>(pictures_.get(), glyphs_.get());
        camera_ = engine::Camera::Main();
        return true;
    }
    ~DrawnClinic() {
        ui_.reset();  // textures and buffers go before the context
        renderer_.reset();
        clinic_.reset();
    }

    // The scene, its labels and the HUD, not yet presented.
    void Draw() {
        renderer_->BeginFrame();
        renderer_->Render(*clinic_->Scene(), *camera_);
        ui_->Draw(renderer_->Overlay(), camera_);
        renderer_->RenderOverlay();
    }
    void Clear() { renderer_->BeginFrame(); }
    void Present() {
        window_->Swap();
        glFinish();
    }
    const engine::RenderStats& Stats() const { return renderer_->Stats(); }

  private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::GlyphAtlas> glyphs_;
    std::unique_ptr<engine::PictureCache> pictures_;
    std::unique_ptr<FullClinic> clinic_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UIRenderer> ui_;
    engine::Camera* camera_ = nullptr;
};

// The window's default size and the layout's own.
void AtBothSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})
        ->Args({540, 960})
        ->Args({1080, 1920})
        ->Unit(benchmark::kMillisecond);
}

void DrawFrames(benchmark::State& state, bool withWaiters) {
    DrawnClinic clinic;
    if (!clinic.Open(state, withWaiters)) return;
    engine::RenderStats stats;
    auto frame = [&] {
        clinic.Draw();
        stats = clinic.Stats();
    };
    // The first frame uploads meshes, pictures and glyphs.
    framebench::TimeFrames(state, frame, withWaiters ? "-waiters.png" : "");
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["vertices"] = stats.vertices;
    state.counters["overlayQuads"] = stats.overlayQuads;
    state.counters["textureSwitches"] = stats.textureSwitches;
}

void BM_MainSceneFrame(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(BM_MainSceneFrame)->Apply(AtBothSizes)->UseRealTime();

void BM_MainSceneFrameWithWaiters(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(BM_MainSceneFrameWithWaiters)->Apply(AtBothSizes)->UseRealTime();

// The same frame presented, against clearing and presenting an empty one, interleaved frame
// by frame in the same window: what drawing the clinic adds to the least a frame costs. Run it
// with LP_NUM_THREADS=2 taskset -c 0,1 too, for what a two-core machine sees.
void BM_MainSceneFrameAgainstClear(benchmark::State& state) {
    DrawnClinic clinic;
    if (!clinic.Open(state)) return;
    auto drawn = [&] {
        clinic.Draw();
        clinic.Present();
    };
    auto empty = [&] {
        clinic.Clear();
        clinic.Present();
    };
    drawn();  // uploads meshes, pictures and glyphs
    empty();
    // Wall time, and the processor time of every thread (llvmpipe's included): the work a
    // frame takes, which a busy machine disturbs less.
    auto cpuMs = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
    };
    double drawnMs = 0, emptyMs = 0, drawnCpuMs = 0, emptyCpuMs = 0, submitMs = 0;
    engine::RenderStats stats;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = cpuMs();
        clinic.Draw();
        auto submitted = std::chrono::steady_clock::now();
        stats = clinic.Stats();
        clinic.Present();
        auto t1 = std::chrono::steady_clock::now();
        double c1 = cpuMs();
        empty();
        auto t2 = std::chrono::steady_clock::now();
        double c2 = cpuMs();
        drawnMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        submitMs += std::chrono::duration<double, std::milli>(submitted - t0).count();
        emptyMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        drawnCpuMs += c1 - c0;
        emptyCpuMs += c2 - c1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = drawnMs / n;
    state.counters["clear_present_ms"] = emptyMs / n;
    state.counters["frame_per_clear"] = drawnMs / emptyMs;
    // Until the frame's GL calls return: this thread's part, which no other core can share
    // (on llvmpipe the draw calls run the vertex shaders and set up and bin every triangle).
    state.counters["submit_ms"] = submitMs / n;
    state.counters["frame_cpu_ms"] = drawnCpuMs / n;
    state.counters["clear_present_cpu_ms"] = emptyCpuMs / n;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = threads ? std::atoi(threads) : 0;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    state.counters["triangles"] = stats.triangles;
    state.counters["textureSwitches"] = stats.textureSwitches;
}
BENCHMARK(BM_MainSceneFrameAgainstClear)->Apply(AtBothSizes)->UseManualTime();

}  // namespace
