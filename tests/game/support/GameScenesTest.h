#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ObjectPool.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TestStorage.h"

namespace testsupport {

// The game's two scenes registered from the checked-in assets as the game registers them, on a
// data folder of the test's own; each test loads the scene it starts in.
class GameScenesTest : public ::testing::Test {
  protected:
    TestStorage storage;  // first made, last gone

    void SetUp() override {
        engine::Time::Reset();
        ObjectPool::Instance().Clear();
        std::string error;
        ASSERT_TRUE(GameScenes::Register(scenes, SourceAssets().string(), error)) << error;
    }
    void TearDown() override {
        engine::TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
    }

    engine::SceneManager scenes;
};

}  // namespace testsupport
