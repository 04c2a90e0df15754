#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameProcess.h"
#include "KeeperSnapshot.h"

// The keeper walking in the real clinic under the driver's finger. It starts at (-8, 6.5) in
// the Hospital's first room, facing up the screen (+z); the room is open for a few units in
// every direction but down, where the till and the money table stand.
namespace {

GameRun Play(const std::string& script) {
    TempDataDir data;
    GameRun run = RunGame(script, {"--seed", "1", "--data-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

// One physics step at 9 units/s: the most a measured stretch can be off by.
constexpr double kStepTolerance = 9.0 / 50 + 0.02;

struct WalkCase {
    const char* name;
    const char* drag;     // screen direction
    double turnSeconds;   // long enough to face the drag
    FloorPoint expected;  // world direction: screen right is +x, screen up is +z
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name << ": drag " << c.drag;
}

const WalkCase kWalks[] = {
    {"Up", "0 1", 0.1, {0, 1}},
    {"Right", "1 0", 0.4, {1, 0}},
    {"Left", "-1 0", 0.4, {-1, 0}},
};

class KeeperWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(KeeperWalk, AHeldDragWalksItAtNineUnitsASecondTowardTheDragAndAReleaseStopsIt) {
    const WalkCase& c = GetParam();
    GameRun run = Play(std::string("drag ") + c.drag + "\nrun " + std::to_string(c.turnSeconds) +
                       "\nstate\nrun 0.3\nstate\nrelease\nrun 0.1\nstate\nrun 0.5\nstate\n");
    ASSERT_EQ(run.states.size(), 4u);
    FloorPoint from = KeeperPos(run.states[0]), to = KeeperPos(run.states[1]);
    double walked = Distance(from, to);
    EXPECT_NEAR(walked, 2.7, kStepTolerance) << "9 units/s for 0.3 s";
    double along = ((to.x - from.x) * c.expected.x + (to.z - from.z) * c.expected.z) / walked;
    EXPECT_GT(along, 0.995) << "straight toward the drag";

    FloorPoint stopped = KeeperPos(run.states[2]);
    EXPECT_LT(Distance(to, stopped), 0.1 * 9 + kStepTolerance);
    EXPECT_DOUBLE_EQ(Distance(stopped, KeeperPos(run.states[3])), 0) << "stands after a release";
}

INSTANTIATE_TEST_SUITE_P(Directions, KeeperWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// Up from the start lies the locked second room: its blocking collider runs across the whole
// room at z 14 to 14.4, so the keeper (radius 0.45) stops with its centre at z 13.55.
TEST(KeeperObstacles, ALockedPlotStopsItHeadOnAndItSlidesAlongIt) {
    GameRun run = Play(
        "drag 0 1\nrun 1.5\nstate\n"
        "drag -1 1\nrun 0.5\nstate\n");
    ASSERT_EQ(run.states.size(), 2u);
    FloorPoint blocked = KeeperPos(run.states[0]);
    EXPECT_LT(blocked.z, 13.56) << "did not pass into the locked room";
    EXPECT_GT(blocked.z, 13.3) << "reached it";
    EXPECT_NEAR(blocked.x, -8, 0.01) << "met head-on, it does not slide";

    FloorPoint slid = KeeperPos(run.states[1]);
    EXPECT_NEAR(slid.z, blocked.z, 0.01) << "pressed diagonally against it, it keeps its line";
    EXPECT_LT(slid.x, blocked.x - 2.3) << "and slides along it";
    bool locked = false;
    for (const auto& plot : run.states[1]["plots"])
        if (plot["name"] == "Hospital/Area1") locked = plot["state"] == "NeedGold";
    EXPECT_TRUE(locked) << "the room beyond is still for sale";
    EXPECT_EQ(run.states[1]["plots"], run.states[0]["plots"]) << "nothing bought without gold";
}

// Left along the locked room's edge, the keeper meets the Hospital's west wall (inner face
// x -15.8) and then slides down along it.
TEST(KeeperObstacles, AWallStopsItAndItSlidesAlongTheWall) {
    GameRun run = Play(
        "drag 0 1\nrun 1.5\n"
        "drag -1 0\nrun 1.5\nstate\n"
        "drag -1 -1\nrun 0.6\nstate\n");
    ASSERT_EQ(run.states.size(), 2u);
    FloorPoint atWall = KeeperPos(run.states[0]);
    EXPECT_NEAR(atWall.x, -15.35, 0.02) << "stopped by the wall, not through it";
    FloorPoint slid = KeeperPos(run.states[1]);
    EXPECT_NEAR(slid.x, atWall.x, 0.01) << "stays against the wall";
    EXPECT_LT(slid.z, atWall.z - 2.5) << "slides along it";
}

}  // namespace
