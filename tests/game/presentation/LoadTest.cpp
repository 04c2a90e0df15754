/*
 * Follows the loading screen from its first frame to the clinic. LoadSceneTest runs the real
 * scenes in steps of a sixtieth of a second and watches the bar, the label and the spinner;
 * LoadHold swaps the clinic for a trivial scene, so that loading is over almost at once. Both
 * expect "100%" to stay for three seconds before "Main" becomes the active scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectPool.h"
#include "game/presentation/FailWait.h"
#include "game/presentation/Load.h"
#include "game/presentation/Localization.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/build/LoadSceneBuilder.h"
#include "tests/game/support/GameScenesTest.h"
#include "tests/support/TestStorage.h"

namespace {

constexpr float kFrame = 1.f / 60;

TEST(LoadPercent, IsTheProgressTimesAHundredCutToAWholeNumber) {
    // The number is cut, not rounded: 0.999 gives 99. The 0.29 case depends on float arithmetic:
    // 0.29f lies a little below 0.29, and its product with 100 rounds to exactly 29 as a float,
    // while in double it would be 28.9999992 and be cut to 28.
    const std::pair<float, const char*> cases[] = {{0, "0%"},       {0.456f, "45%"}, {0.29f, "29%"},
                                                   {0.999f, "99%"}, {0.1f, "10%"},   {1, "100%"}};
    for (auto [progress, text] : cases) EXPECT_EQ(Load::PercentText(progress), text) << progress;
}

// The game from its loading scene, on the real assets, as ./run.sh starts it.
class LoadSceneTest : public testsupport::GameScenesTest {
  protected:
    // The objects that outlive a scene change are made before the loading scene opens; the
    // language is expected to be there still once the clinic is up.
    void SetUp() override {
        GameScenesTest::SetUp();
        GameScenes::CreateSurvivingObjects(scenes);
    }
    void Open() {
        ASSERT_NE(scenes.LoadScene("Load"), nullptr);
        scenes.Frame(0);
        engine::GameObject* canvas = scenes.ActiveScene()->Find("LoadCanvas");
        ASSERT_NE(canvas, nullptr);
        load = canvas->GetComponent<Load>();
        ASSERT_NE(load, nullptr);
    }
    bool InLoad() const { return scenes.ActiveScene()->Name() == "Load"; }

    Load* load = nullptr;
};

TEST_F(LoadSceneTest,
       TheBarFollowsTheStagesNeverShowsNinetyToNinetyNineAndHoldsAHundredForThreeSeconds) {
    Open();
    std::set<float> barValues;
    std::vector<std::string> labels;
    // fullAt stays at -1 until "100%" is first seen, and then holds that moment.
    double time = 0, fullAt = -1;
    // The limit of 10 simulated seconds turns a load that never ends into a failure instead of a
    // hang.
    while (InLoad() && time < 10) {
        scenes.Frame(kFrame);
        time += kFrame;
        // The frame may have switched to the clinic. The loading scene's objects, and `load` with
        // them, must not be touched after that.
        if (!InLoad()) break;
        float bar = load->progress->Value();
        const std::string& label = load->text->text;
        labels.push_back(label);
        if (bar < 1) barValues.insert(bar);
        if (label == "100%" && fullAt < 0) fullAt = time;
        // Until "100%" shows, progress has to stay below 0.9, so the display goes from under 90
        // straight to 100.
        if (fullAt < 0) {
            EXPECT_LT(load->Progress(), 0.9f) << "at " << time;
        }
    }
    ASSERT_FALSE(InLoad()) << "the clinic never came";
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Main");
    EXPECT_GE(barValues.size(), 3u) << "the bar moves while the clinic is built";
    for (const std::string& label : labels)
        for (int p = 90; p < 100; ++p) EXPECT_NE(label, std::to_string(p) + "%");
    ASSERT_GT(fullAt, 0);
    // The tolerance is two and a half frames, about 0.04 s, because both moments are known only to
    // the frame.
    EXPECT_NEAR(time - fullAt, 3.0, 2.5 * kFrame) << "\"100%\" for 3 s, then the clinic";
    EXPECT_NE(Localization::Instance, nullptr) << "the language came along";
    EXPECT_NE(scenes.ActiveScene()->Find("HUD/SetBtn"), nullptr);
}

TEST_F(LoadSceneTest, TheSpinnerTurnsHalfATurnPerItsSpeedOnRealTime) {
    Open();
    FailWait* spinner = scenes.ActiveScene()->Find("LoadCanvas/Spinner")->GetComponent<FailWait>();
    ASSERT_NE(spinner, nullptr);
    // With the time scale at 0 the game's time stands still, so a spinner that used it would not
    // turn at all. The scale is static and is set back right after the frames.
    engine::Time::timeScale = 0;
    for (int i = 0; i < 60; ++i) scenes.Frame(kFrame);
    engine::Time::timeScale = 1;
    // Sixty frames are one second. A speed of 2 would give 90 degrees in that time, so a larger
    // value turns more slowly.
    EXPECT_NEAR(spinner->Angle(), 180.f / spinner->speed, 4) << "a second of real time";
}

TEST(LoadHold, ALoadReadyInItsFirstFrameShowsAHundredAtOnceAndStillWaitsThreeSeconds) {
    testsupport::TestStorage storage;
    engine::Time::Reset();
    engine::SceneManager scenes;
    scenes.RegisterScene("Load", LoadSceneBuilder::Build);
    // A scene with a single object leaves just one stage to build, so loading is done in its first
    // frame.
    scenes.RegisterScene("Main", [](engine::Scene& s) { s.CreateObject("Clinic"); });
    scenes.LoadScene("Load");
    scenes.Frame(0);
    Load* load = scenes.ActiveScene()->Find("LoadCanvas")->GetComponent<Load>();
    scenes.Frame(kFrame);  // the one stage is built: 0.9
    scenes.Frame(kFrame);
    EXPECT_EQ(load->text->text, "100%");
    EXPECT_FLOAT_EQ(load->progress->Value(), 1);
    // Counted from the frame that showed "100%", 170 frames are 2.83 s, still short of three
    // seconds. The 15 after them make 185 frames, or 3.08 s, and the clinic must be there.
    for (int i = 0; i < 170; ++i) scenes.Frame(kFrame);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Load") << "2.9 s on";
    for (int i = 0; i < 15; ++i) scenes.Frame(kFrame);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Main");
    // The tweens live in a global manager, so they are cleared while this test's scenes still
    // exist.
    engine::TweenManager::Global().Clear();
}

}  // namespace
