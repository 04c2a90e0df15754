/*
 * Checks where the static ButtonActions calls end up: at the installed handler if there is one,
 * otherwise at a default that clicks for Drop and does nothing for a desk. The scene holds just an
 * AudioManager, whose list of played names shows which way was taken. FakeButtons installs itself
 * when constructed and uninstalls itself when destroyed, so the scope of the object decides how
 * long it answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ButtonActions.h"
#include "tests/game/presentation/FakeButtons.h"

namespace {

// A scene with only the audio recorder: what the actions do besides their sounds is tested
// with the keeper (KeeperStackTest) and the service desks (ServedCountTest).
class ButtonActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes = std::make_unique<engine::SceneManager>();
        scenes->RegisterScene("Main", [](engine::Scene& s) {
            s.CreateObject("Audio")->AddComponent<AudioManager>();
        });
        scenes->LoadScene("Main");
        scenes->Frame(0);
        // Throws away whatever was recorded while the scene started, so the tests count from an
        // empty list.
        Sounds();
    }
    // Taking the names also empties the list, so each call gives those played since the call
    // before.
    std::vector<std::string> Sounds() { return AudioManager::Instance()->TakePlayedSounds(); }

    std::unique_ptr<engine::SceneManager> scenes;
};

TEST_F(ButtonActionsTest, WithoutAHandlerThePutDownButtonClicksAndADeskDoesNothing) {
    ButtonActions::ServiceDesk(0);
    ButtonActions::ServiceDesk(1);
    EXPECT_TRUE(Sounds().empty());
    ButtonActions::Drop();  // no keeper in this scene: only the click
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
}

TEST_F(ButtonActionsTest, AnInstalledHandlerAnswersInstead) {
    {
        FakeButtons buttons;
        ButtonActions::ServiceDesk(1);
        ButtonActions::Drop();
        ButtonActions::ServiceDesk(0);
        EXPECT_EQ(buttons.serviceDesks, (std::vector<int>{1, 0}));
        EXPECT_EQ(buttons.drops, 1);
        EXPECT_TRUE(Sounds().empty()) << "the handler plays its own sounds";
    }
    ButtonActions::Drop();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"}) << "the default again once it is gone";
}

TEST_F(ButtonActionsTest, AnOlderHandlerGoingAwayLeavesTheNewerOne) {
    auto older = std::make_unique<FakeButtons>();
    FakeButtons newer;
    // The older handler uninstalls itself after the newer one has taken its place. Uninstall must
    // therefore clear the handler only when it is the one being removed, or the desk call below
    // would reach nobody.
    older.reset();
    ButtonActions::ServiceDesk(1);
    EXPECT_EQ(newer.serviceDesks, std::vector<int>{1});
}

}  // namespace
