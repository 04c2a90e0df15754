#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FirstSeenNumbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using engine::FirstSeenNumbers;
using engine::GameObject;
using engine::Scene;

namespace {

// A session's worth of objects, numbered as a snapshot sees them: in creation order, then once
// more (the same numbers), then the last few again after the first one is destroyed.
std::vector<int> NumberASession(FirstSeenNumbers& numbers, int count) {
    Scene scene("Main");
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(scene.CreateObject("Customer"));
    std::vector<int> seen;
    for (int pass = 0; pass < 2; ++pass)
        for (GameObject* o : objects) seen.push_back(numbers.NumberOf(*o));
    scene.Destroy(objects.front());
    scene.RunEndOfFrame();
    // Made after a destroyed one, perhaps at its address: someone new all the same.
    GameObject* late = scene.CreateObject("Customer");
    seen.push_back(numbers.NumberOf(*late));
    for (std::size_t i = 1; i < objects.size(); ++i) seen.push_back(numbers.NumberOf(*objects[i]));
    return seen;
}

TEST(FirstSeenNumbers, NumbersInTheOrderSeenAndKeepsThemWhileTheObjectLives) {
    FirstSeenNumbers numbers;
    EXPECT_EQ(NumberASession(numbers, 3), (std::vector<int>{1, 2, 3, 1, 2, 3, 4, 2, 3}));
}

// A session run after others in the same process, with the heap churned between them (other
// sizes, other addresses), numbers its objects as the same session run alone.
TEST(FirstSeenNumbers, ASessionAfterOthersNumbersAsOneAlone) {
    std::vector<int> alone;
    {
        FirstSeenNumbers numbers;
        alone = NumberASession(numbers, 40);
    }
    FirstSeenNumbers numbers;
    std::vector<std::unique_ptr<char[]>> junk;
    for (int session = 0; session < 4; ++session) {
        NumberASession(numbers, 25 + 30 * session);
        for (int i = 0; i < 500; ++i)
            junk.emplace_back(new char[static_cast<std::size_t>(16 + (i * 37 + session) % 600)]);
        for (std::size_t i = 0; i < junk.size(); i += 3) junk[i].reset();
        EXPECT_EQ(NumberASession(numbers, 40), alone) << "after session " << session;
    }
}

}  // namespace
