#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "KeeperSnapshot.h"

// The commodity stations, played through the driver: the keeper is put at a station's pick
// point, in front of the station and inside its volume, or walked there with the joystick.
namespace {

using Types = std::vector<std::string>;

struct StationCase {
    const char* name;
    const char* pickPoint;
    const char* type;
};

void PrintTo(const StationCase& c, std::ostream* os) {
    *os << c.name;
}

const StationCase kHospitalStations[] = {
    {"Pill", "Hospital/Mode/StationPILL/PickPoint", "PILL"},
    {"Potion", "Hospital/Mode/StationPOTION/PickPoint", "POTION"},
};

class StationRing : public ::testing::TestWithParam<StationCase> {
  protected:
    GameRun Play(const std::string& script) {
        GameRun run = RunGame(script, {"--seed", "1", "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }
    std::string WarpToStation() const { return std::string("warp ") + GetParam().pickPoint + "\n"; }

    TempDataDir data;
};

TEST_P(StationRing, StandingTwoSecondsYieldsThreeOfItsType) {
    GameRun run = Play(WarpToStation() + "run 0.55\nstate\nrun 0.1\nstate\nrun 1.35\nstate\n");
    ASSERT_EQ(run.states.size(), 3u);
    const std::string type = GetParam().type;
    EXPECT_EQ(Carried(run.states[0]), Types{}) << "the ring is not full before 0.6 s";
    EXPECT_EQ(Carried(run.states[1]), Types{type}) << "the first at 0.6 s";
    EXPECT_EQ(Sounds(run.states[1]), Types{"Stack"});
    EXPECT_EQ(Carried(run.states[2]), Types(3, type)) << "at 0.6, 1.2 and 1.8 s";
    EXPECT_EQ(Sounds(run.states[2]), Types(2, "Stack"));
}

TEST_P(StationRing, LeavingAtHalfASecondAndComingBackRestartsTheRing) {
    GameRun run = Play(WarpToStation() +
                       "run 0.5\n"
                       "warp -8 6.5\n"  // the keeper's start, away from every station
                       "run 1\nstate\n" +
                       WarpToStation() + "run 0.55\nstate\nrun 0.1\nstate\n");
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(Carried(run.states[0]), Types{}) << "nothing for a ring left unfilled";
    EXPECT_EQ(Carried(run.states[1]), Types{}) << "the ring started from empty on the return";
    EXPECT_EQ(Carried(run.states[2]), Types{GetParam().type}) << "0.6 s after the return";
}

INSTANTIATE_TEST_SUITE_P(Hospital, StationRing, ::testing::ValuesIn(kHospitalStations),
                         [](const auto& info) { return std::string(info.param.name); });

// The round trip a player makes first: from the keeper's start to the pill station, on to the
// potion station and back, steered only by the joystick.
TEST(StationRoundTrip, TheKeeperWalksToBothHospitalStationsAndBackWithAFullTray) {
    TempDataDir data;
    GameRun run =
        RunScriptFile("hospital-stations.txt", {"--seed", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    const auto& start = run.states[0];
    const auto& atPills = run.states[1];
    const auto& atPotions = run.states[2];
    const auto& back = run.states[3];

    EXPECT_EQ(Carried(start), Types{});
    EXPECT_EQ(Carried(atPills), Types(3, "PILL"));
    EXPECT_EQ(Sounds(atPills), Types(3, "Stack"));
    EXPECT_EQ(Carried(atPotions), (Types{"PILL", "PILL", "PILL", "POTION", "POTION", "POTION"}))
        << "the potions on top of the pills";
    EXPECT_EQ(Carried(back), Carried(atPotions)) << "nothing lost on the way back";
    EXPECT_EQ(Sounds(back), Types{}) << "no station on the way back";

    // The stations stand at the Hospital's inner wall, some 6 units from the start.
    EXPECT_GT(Distance(KeeperPos(atPills), KeeperPos(start)), 5);
    EXPECT_GT(Distance(KeeperPos(atPotions), KeeperPos(atPills)), 2) << "walked on, not stayed";
    EXPECT_LT(Distance(KeeperPos(back), KeeperPos(start)), 1) << "back where it started";
    EXPECT_EQ(back["gold"], 0);
}

}  // namespace
