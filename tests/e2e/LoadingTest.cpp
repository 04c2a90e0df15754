/*
 * Checks which scene a driven game begins in: the clinic by default, or with --from-load the
 * loading scene, followed through its progress until the clinic takes over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

std::vector<std::string> Args(const TempDataDir& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--data-dir", dir.Path().string(), "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(Loading, TheDriverStartsInTheClinicUnlessAskedToStartAtTheLoadingScene) {
    TempDataDir data;
    GameRun direct = RunGame("state\n", Args(data));
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    // Comparing the whole object also proves that the clinic's scene carries no progress field.
    EXPECT_EQ(direct.states[0]["scene"], (nlohmann::json{{"name", "Main"}}));

    // The run times add up, so the five snapshots fall at 0, 0.05, 0.25, 2.75 and 3.35 s. The hold
    // must therefore last beyond 2.75 s and end by 3.35 s.
    GameRun run =
        RunGame("state\nrun 0.05\nstate\nrun 0.2\nstate\nrun 2.5\nstate\nrun 0.6\nstate\n",
                Args(data, {"--from-load"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u);
    EXPECT_EQ(run.states[0]["scene"]["name"], "Load");
    EXPECT_EQ(run.states[0]["scene"]["progress"], 0);
    double building = run.states[1]["scene"]["progress"].get<double>();
    EXPECT_GT(building, 0);
    EXPECT_LT(building, 0.9);
    EXPECT_EQ(run.states[2]["scene"]["progress"], 0.9) << "built, held at \"100%\"";
    EXPECT_EQ(run.states[3]["scene"]["name"], "Load") << "2.75 s: still holding";
    EXPECT_EQ(run.states[4]["scene"], (nlohmann::json{{"name", "Main"}}));
    EXPECT_EQ(run.states[4]["language"], "EN") << "the language survived into the clinic";
    EXPECT_TRUE(run.states[4]["dialogs"].contains("Set"));
    EXPECT_EQ(run.err, "");
}

}  // namespace
