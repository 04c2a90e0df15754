/*
 * Checks the driver's path command through the corners and length it prints, for a goal that can
 * be reached, one that cannot, and malformed arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameProcess.h"

namespace {

double Distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[1].get<double>() - b[1].get<double>());
}

TEST(DriverPath, GoesFromPointToPointOrEndsAtTheReachablePointNearestTheGoal) {
    TempDataDir data;
    // The keeper's start to the pill station, then to a point far off the clinic's floor.
    GameRun run = RunGame("path -8 6.5 -2.4 5.5\npath -8 6.5 100 100\n",
                          {"--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.out;

    const nlohmann::json& inside = run.states[0]["path"];
    // Stops the test here if corners are lacking, since front and back on an empty array are
    // undefined.
    ASSERT_GE(inside["corners"].size(), 2u) << inside;
    EXPECT_LT(Distance(inside["corners"].front(), inside["from"]), 0.01) << inside;
    EXPECT_LT(Distance(inside["corners"].back(), inside["to"]), 0.01) << inside;
    // No path is shorter than the straight line, here hypot(5.6, 1), about 5.69; the upper bound
    // of about 17.1 leaves room for detours. The small slack absorbs rounding.
    const double straight = Distance(inside["from"], inside["to"]);
    EXPECT_GE(inside["length"].get<double>(), straight - 1e-3) << inside;
    EXPECT_LT(inside["length"].get<double>(), 3 * straight) << inside;

    const nlohmann::json& outside = run.states[1]["path"];
    ASSERT_GE(outside["corners"].size(), 2u) << outside;
    EXPECT_GT(Distance(outside["corners"].back(), outside["to"]), 10) << outside;
    EXPECT_GT(outside["length"].get<double>(), 1) << outside;
}

TEST(DriverPath, TakesFourNumbers) {
    TempDataDir data;
    // One script has a number too few, the other a fourth argument that is not a number.
    for (const char* script : {"path 1 2 3\n", "path 1 2 3 x\n"}) {
        GameRun run = RunGame(script, {"--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_NE(run.err.find("error: line 1:"), std::string::npos) << run.err;
    }
}

}  // namespace
