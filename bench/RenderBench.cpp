// One frame of a full clinic: floor, walls, 12 beds, stations, 40 animals of 6 parts, 100 coins
// (about 600 mesh parts), blob shadows under everything that walks, price tags, bubbles and a
// HUD. Drawn offscreen; on a machine without a GPU that is Mesa's llvmpipe on the CPU.
// Set CRITTER_BENCH_SHOT=/some/name to keep pictures of the 1080 x 1920 frames
// (/some/name-play.png, /some/name-whole.png).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/FrameBench.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

using namespace engine;

namespace {

// The hand-built scene and what is drawn over it. The constructor fills the scene once through Add
// and Part and notes in tags and bubbles the world points that DrawOverlay later reads, so drawing
// a frame changes nothing here. The camera pointer refers to a component of an object in scene, so
// it is of use only while scene lives.
struct Clinic {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Main");
    Camera* camera = nullptr;
    std::vector<Vector3> tags, bubbles;
    // Raised only by Part, so parts must be added through it for the reported figure to hold. The
    // constructor ends at 580, of which the animals make up 240 and the coins 100.
    int parts = 0;

    // Returns a renderer without parts; the caller adds them with Part, placed relative to this
    // object.
    MeshRenderer* Add(const char* name, const Vector3& at, float yaw = 0) {
        GameObject* o = scene->CreateObject(name);
        o->transform->SetPosition(at);
        o->transform->SetEulerAngles({0, yaw, 0});
        return o->AddComponent<MeshRenderer>();
    }
    void Part(MeshRenderer* r, const Primitive& p, uint32_t hex, const Vector3& pos,
              const Vector3& scale) {
        r->AddPart(p, Color::Hex(hex), pos, scale);
        ++parts;
    }

    // Two spheres and four capsules would not do: the six parts are a capsule body, a sphere head,
    // two dark eyes and two thin ears. They share one renderer, so the yaw turns them together.
    void Animal(const Vector3& at, uint32_t fur, float yaw) {
        MeshRenderer* r = Add("Animal", at, yaw);
        r->castsShadow = true;
        r->shadowSize = 0.9f;
        Part(r, Primitive::Capsule(0.25f, 0.8f), fur, {0, 0.45f, 0}, {1, 1, 1.2f});
        Part(r, Primitive::Sphere(), fur, {0, 0.95f, 0.1f}, {0.5f, 0.5f, 0.5f});
        Part(r, Primitive::Sphere(8), 0x2B2B2B, {-0.1f, 1.0f, 0.33f}, {0.07f, 0.07f, 0.07f});
        Part(r, Primitive::Sphere(8), 0x2B2B2B, {0.1f, 1.0f, 0.33f}, {0.07f, 0.07f, 0.07f});
        Part(r, Primitive::Capsule(0.06f, 0.3f, 8), fur, {-0.15f, 1.25f, 0}, Vector3::One());
        Part(r, Primitive::Capsule(0.06f, 0.3f, 8), fur, {0.15f, 1.25f, 0}, Vector3::One());
    }

    // `whole`: the camera pulled back until the whole clinic is in sight, so nothing is culled;
    // otherwise the play view that follows the keeper.
    explicit Clinic(bool whole) {
        GameObject* eye = scene->CreateObject("Main Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        // The position is set before LookAt because the viewing direction depends on it. The whole
        // view stands about 61 units from its target, the play view about 35.
        eye->transform->SetPosition(whole ? Vector3{0, 52, -32} : Vector3{0, 26, -20});
        eye->transform->LookAt(whole ? Vector3{0, 0, 0} : Vector3{0, 0, 3});
        GameObject* sun = scene->CreateObject("Sun");
        sun->AddComponent<Light>();
        sun->transform->SetEulerAngles({55, 35, 0});

        MeshRenderer* floor = Add("Floor", {0, 0, 0});
        // Centred at -0.05 and 0.1 thick, the slab has its top at y = 0, the level on which
        // everything else stands.
        Part(floor, Primitive::Box(), 0xE8DCC8, {0, -0.05f, 0}, {24, 0.1f, 32});
        // Four columns by five rows, 6 apart and 5.8 wide, which leaves gaps of 0.2. With four to
        // a row, i % 2 follows the column, so the colours form stripes along z. The tops lie at y
        // = 0.02, and flat markings on the floor must stay above that.
        for (int i = 0; i < 20; ++i)  // floor areas of the two shops
            Part(floor, Primitive::Box(), i % 2 ? 0xCDE7F0 : 0xF4E1EC,
                 {-9.f + (i % 4) * 6, 0.01f, -12.f + (i / 4) * 6}, {5.8f, 0.02f, 5.8f});
        MeshRenderer* walls = Add("Walls", {0, 0, 0});
        // Eight pieces of length 4 on each side, centred from z = -14 to 14, cover the slab's full
        // depth from -16 to 16.
        for (int i = 0; i < 8; ++i) {
            Part(walls, Primitive::Box(), 0xFFF7E6, {-12, 1.5f, -14.f + i * 4}, {0.3f, 3, 4});
            Part(walls, Primitive::Box(), 0xFFF7E6, {12, 1.5f, -14.f + i * 4}, {0.3f, 3, 4});
        }
        for (int i = 0; i < 12; ++i) {  // beds and bath pots
            // Four columns and three rows: i = 7 is column 3, row 1, and stands at (7, 0, 6).
            MeshRenderer* bed = Add("Bed", {-8.f + (i % 4) * 5, 0, 2.f + (i / 4) * 4});
            Part(bed, Primitive::RoundedBox({1.6f, 0.4f, 2.4f}, 0.1f), 0x8FB8DE, {0, 0.5f, 0},
                 Vector3::One());
            Part(bed, Primitive::RoundedBox({1.4f, 0.2f, 2.2f}, 0.08f), 0xFFFFFF, {0, 0.8f, 0},
                 Vector3::One());
            Part(bed, Primitive::RoundedBox({0.9f, 0.2f, 0.4f}, 0.08f), 0xFDF1D6, {0, 0.95f, 0.8f},
                 Vector3::One());
            // The low bit of leg picks the side and the high bit the end, so 0 to 3 reach all four
            // corners.
            for (int leg = 0; leg < 4; ++leg)
                Part(bed, Primitive::Cylinder(12), 0x6B7C93,
                     {leg % 2 ? 0.7f : -0.7f, 0.15f, leg / 2 ? 1.1f : -1.1f}, {0.12f, 0.3f, 0.12f});
            // One tag per bed, and one per plot further down, give DrawOverlay 18 tags.
            tags.push_back(bed->transform->Position() + Vector3{0, 2.2f, 0});
        }
        for (int i = 0; i < 4; ++i) {  // commodity stations
            MeshRenderer* s = Add("Station", {-9.f + i * 6, 0, -6});
            Part(s, Primitive::RoundedBox({2, 1, 1.2f}, 0.12f), 0x7ACCA4, {0, 0.5f, 0},
                 Vector3::One());
            Part(s, Primitive::Box(), 0xFFFFFF, {0, 1.05f, 0}, {1.8f, 0.1f, 1});
            for (int k = 0; k < 3; ++k)
                Part(s, Primitive::Capsule(0.12f, 0.5f, 12), 0xF26B6B, {-0.5f + k * 0.5f, 1.3f, 0},
                     Vector3::One());
            // At y = 0.03 the ring clears the floor patches, whose tops are at 0.02.
            Part(s, Primitive::Ring(0.6f, 0.75f, 0.6f), 0xFFD23F, {0, 0.03f, -1.2f},
                 Vector3::One());
        }
        for (int i = 0; i < 2; ++i) {  // money tables and service desks
            MeshRenderer* t = Add("Table", {i ? 7.f : -7.f, 0, -10});
            Part(t, Primitive::RoundedBox({2.4f, 0.2f, 1.4f}, 0.08f), 0xB07D4F, {0, 0.9f, 0},
                 Vector3::One());
            for (int leg = 0; leg < 4; ++leg)
                Part(t, Primitive::Box(), 0x8A5A33,
                     {leg % 2 ? 1.f : -1.f, 0.4f, leg / 2 ? 0.5f : -0.5f}, {0.15f, 0.8f, 0.15f});
            MeshRenderer* d = Add("Desk", {i ? 3.f : -3.f, 0, -12});
            Part(d, Primitive::RoundedBox({2, 1.1f, 0.8f}, 0.1f), 0xE0E4EA, {0, 0.55f, 0},
                 Vector3::One());
            Part(d, Primitive::Box(), 0x4F5D73, {0, 1.15f, 0}, {2.1f, 0.1f, 0.9f});
            Part(d, Primitive::Box(), 0x30343B, {0.5f, 1.35f, 0}, {0.5f, 0.35f, 0.05f});
            Part(d, Primitive::Disc(), 0xFFD23F, {0, 0.04f, -1.2f}, {1.2f, 1, 1.2f});
        }
        // Each coin is an object of its own, so the renderer has 100 small objects to collect. A
        // table holds five layers of ten, five across and two deep: i = 67 lands on the right-hand
        // table in layer 1, at (7, 1.13, -9.8).
        for (int i = 0; i < 100; ++i)  // coins piled on the two tables
            Part(Add("Coin", {(i < 50 ? -7.f : 7.f) + (i % 5) * 0.4f - 0.8f,
                              1.03f + (i % 50 / 10) * 0.1f, (i % 10 / 5) * 0.4f - 10.2f}),
                 Primitive::Cylinder(), 0xFFC83D, {}, {0.32f, 0.08f, 0.32f});
        const uint32_t furs[] = {0xF5D6A8, 0xB5835A, 0xFFFFFF, 0x9A9A9A, 0xF2A65A};
        for (int i = 0; i < 40; ++i) {  // customers: queued, seated, walking
            // Eight to a row and five rows, from x = -10 to 9.6 and z = -3 to 9.8.
            Vector3 at{-10.f + (i % 8) * 2.8f, 0, -3.f + (i / 8) * 3.2f};
            // Steps of 37 degrees pass a full turn after ten animals, yet all 40 headings differ.
            Animal(at, furs[i % 5], i * 37.f);
            // Every third animal from index 0 to 39 gets a bubble, 14 in all.
            if (i % 3 == 0) bubbles.push_back(at + Vector3{0, 2, 0});
        }
        for (int i = 0; i < 4; ++i) {  // the keeper and three waiters
            MeshRenderer* w = Add("Keeper", {-2.f + i * 1.5f, 0, -8});
            // Unlike in Animal, shadowSize is left at its default here.
            w->castsShadow = true;
            Part(w, Primitive::Capsule(0.35f, 1.3f), i ? 0x5BA4E6 : 0xF27E63, {0, 0.75f, 0},
                 Vector3::One());
            Part(w, Primitive::Sphere(), 0xFFE0BD, {0, 1.7f, 0}, {0.6f, 0.6f, 0.6f});
            Part(w, Primitive::Box(), 0xFFFFFF, {0, 1.1f, 0.35f}, {0.8f, 0.06f, 0.5f});
            Part(w, Primitive::Capsule(0.1f, 0.6f, 8), 0xFFE0BD, {-0.4f, 1.1f, 0.2f},
                 Vector3::One());
            Part(w, Primitive::Capsule(0.1f, 0.6f, 8), 0xFFE0BD, {0.4f, 1.1f, 0.2f},
                 Vector3::One());
        }
        for (int i = 0; i < 15; ++i) {  // plants
            // Odd and even indices take opposite walls, so neighbours on one side are 3.8 apart.
            MeshRenderer* p = Add("Plant", {i % 2 ? 11.f : -11.f, 0, -13.f + i * 1.9f});
            Part(p, Primitive::Cylinder(16), 0xD9825B, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
            Part(p, Primitive::Sphere(16), 0x5DBB63, {0, 0.9f, 0}, {0.8f, 0.8f, 0.8f});
            Part(p, Primitive::Sphere(16), 0x4CA653, {0.15f, 1.3f, 0}, {0.5f, 0.5f, 0.5f});
        }
        for (int i = 0; i < 6; ++i) {  // offered plots with their rings
            MeshRenderer* plot = Add("Plot", {-10.f + i * 4, 0, 14});
            Part(plot, Primitive::Ring(0.8f, 1, 1), 0xFFFFFF, {0, 0.05f, 0}, Vector3::One());
            // Disc and ring sit at different heights, 0.04 and 0.05, so they do not share a plane
            // with each other or with the floor patch.
            Part(plot, Primitive::Disc(), 0x5BA4E6, {0, 0.04f, 0}, {1.6f, 1, 1.6f});
            tags.push_back(plot->transform->Position() + Vector3{0, 1.5f, 0});
        }
    }

    // What the HUD and the world canvases would draw in a frame.
    void DrawOverlay(QuadBatch& overlay) const {
        // Each group must be closed before the next one opens. The 18 tags with three shapes each,
        // 14 bubbles with two and eight HUD shapes make 90 draw calls into the batch per frame.
        for (const Vector3& t : tags) {
            overlay.BeginWorldGroup(t);
            overlay.DrawWorldQuad(t, Vector2{1.6f, 0.7f}, Rect::Unit(), {},
                                  Color::Hex(0x30343B, 0.8f));
            // The radial spans x from -0.7 to -0.1 and the quad below from 0 to 0.6, so they sit
            // side by side on the panel.
            overlay.DrawWorldRadial(t, Rect{-0.7f, -0.3f, 0.6f, 0.6f}, Rect::Unit(), {},
                                    Color::Hex(0xFFD23F), 0.6f);
            overlay.DrawWorldQuad(t, Rect{0, -0.2f, 0.6f, 0.4f}, Rect::Unit(), {}, Color::White());
            overlay.EndWorldGroup();
        }
        for (const Vector3& b : bubbles) {
            overlay.BeginWorldGroup(b);
            overlay.DrawWorldQuad(b, Vector2{0.9f, 0.9f}, Rect::Unit(), {}, Color::White());
            overlay.DrawWorldQuad(b, Vector2{0.6f, 0.6f}, Rect::Unit(), {}, Color::Hex(0xF26B6B));
            overlay.EndWorldGroup();
        }
        // Read on every call, so the layout follows the current window: at a width of 1080 the bar
        // runs from 324 to 756, centred.
        float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
        overlay.DrawScreenRect({w * 0.3f, h - 120, w * 0.4f, 90}, Color::Hex(0x30343B, 0.7f));
        for (int i = 0; i < 6; ++i)
            overlay.DrawScreenRect({w - 140, h - 300 - i * 140.f, 120, 120}, Color::Hex(0xFFFFFF));
        overlay.DrawScreenRadial({w / 2 - 150, 150, 300, 300}, Rect::Unit(), {},
                                 Color::Hex(0xFFFFFF, 0.5f), 1);
    }
};

void BM_RenderClinicFrame(benchmark::State& state) {
    auto window =
        framebench::OpenWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!window) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    // Created only after the window check, because the renderer needs a current GL context.
    auto renderer = std::make_unique<Renderer>();
    Clinic clinic(state.range(2) != 0);
    RenderStats stats;
    // The overlay has to be filled between Render and RenderOverlay, since the latter draws what
    // was queued. Stats are copied last, so the counters describe the final frame drawn and
    // include its overlay.
    auto frame = [&] {
        renderer->BeginFrame();
        renderer->Render(*clinic.scene, *clinic.camera);
        clinic.DrawOverlay(renderer->Overlay());
        renderer->RenderOverlay();
        stats = renderer->Stats();
    };
    framebench::TimeFrames(state, frame, state.range(2) ? "-whole.png" : "-play.png");
    state.counters["parts"] = clinic.parts;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    // 2,073,600 at 1080 x 1920 and a quarter of that at 540 x 960.
    state.counters["pixels"] = Screen::width * Screen::height;
    renderer.reset();  // before its context goes
}
// Both sizes draw the same scene, so the gap between them shows the cost per pixel, and the gap
// between the views shows the effect of culling and coverage. Wall time is used because rendering
// may run on threads or a GPU that the main thread's CPU time would miss.
BENCHMARK(BM_RenderClinicFrame)
    ->ArgNames({"width", "height", "whole"})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side alone: collecting, batching and uploading, with nothing to fill.
void BM_RenderClinicSubmit(benchmark::State& state) {
    auto window = framebench::OpenWindow(1080, 1920);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3 context");
        return;
    }
    auto renderer = std::make_unique<Renderer>();
    Clinic clinic(true);
    // One complete pass, finished before timing starts, keeps first-use work such as uploads out
    // of the measured loop.
    renderer->BeginFrame();
    renderer->Render(*clinic.scene, *clinic.camera);
    glFinish();
    glEnable(GL_SCISSOR_TEST);
    for (auto _ : state) {
        renderer->Render(*clinic.scene, *clinic.camera);
        glScissor(0, 0, 0, 0);  // rasterise nothing
        // Hands the commands over without waiting for them to complete, which keeps glFinish's
        // wait out of the timing.
        glFlush();
    }
    // Waits for the passes still queued before the scissor state is put back and the renderer
    // goes.
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    renderer.reset();
}
BENCHMARK(BM_RenderClinicSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
