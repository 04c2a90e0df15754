/*
 * Drives the timed event offers and the blind box through scripted taps and checks the gold, the
 * panels and the saved counters in the snapshots. Each test plays one game in its own data
 * directory and reads its snapshots in the order of the script's `state` commands. With a fixed
 * seed and ads off, a tap on a reward button needs no ad steps in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// Ads off: an ad button's reward is paid on the tap, as a script can press it.
std::vector<std::string> Args(const TempDataDir& dir) {
    return {"--seed", "3", "--data-dir", dir.Path().string(), "--ads", "none"};
}

// A counter that has not been saved yet reads as 0. The contains() check is needed because
// indexing a const JSON object with a missing key is not allowed.
int Prefs(const json& state, const char* key) {
    const json& prefs = state["prefs"];
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

// The keeper steps onto the clinic's blind box with `gold` to spend.
std::string Arrive(int gold) {
    // Ends with a `state`, so in every script that starts with it states[0] is the offer on
    // arrival. The warp puts the keeper short of the box and the drag walks the rest.
    return "gold " + std::to_string(gold) +
           "\nwarp -13 9.5\ndrag 0 1\nrun 0.3\nrelease\nrun 1.2\nstate\n";
}

TEST(EventsDriver, OffersArePlayedFromTheirButtonsAndOnlyAnAcceptedOneCounts) {
    TempDataDir data;
    // The snapshots are: offers at 91 s, offers at 126 s, the first panel open, that offer
    // accepted, the second panel open, and that one closed.
    GameRun run = RunGame(
        "gold 1000\nrun 91\nstate\nrun 35\nstate\n"
        "tap HUD/EventBtnContent/EventBtnAccelerate\nrun 0.5\nstate\n"
        "tap HUD/EventWindow/Accept\nrun 0.5\nstate\n"
        "tap HUD/EventBtnContent/EventBtnGetCoin\nrun 0.5\nstate\n"
        "tap HUD/EventWindow/Close\nrun 0.5\nstate\n",
        Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    const json& offered = run.states[0]["events"];
    ASSERT_EQ(offered["buttons"].size(), 3u) << "one offer of each type by 91 s";
    const json& full = run.states[1]["events"];
    EXPECT_EQ(full["buttons"], offered["buttons"]) << "the expiries of 35 s more offered nothing";
    EXPECT_GT(full["nextOfferIn"].get<double>(), 0) << "and the chain goes on";

    const json& panel = run.states[2]["events"]["panel"];
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["type"], "Accelerate");
    // Opening an offer takes its button away, so two of the three remain while the panel is up.
    EXPECT_EQ(run.states[2]["events"]["buttons"].size(), 2u);

    const json& accepted = run.states[3]["events"];
    EXPECT_TRUE(accepted["panel"].is_null());
    ASSERT_TRUE(accepted["speedUp"].is_object());
    EXPECT_EQ(accepted["speedUp"]["label"], "00:29");
    EXPECT_EQ(Prefs(run.states[3], "Random"), 1);

    const json& gift = run.states[4]["events"]["panel"];
    ASSERT_TRUE(gift.is_object());
    EXPECT_EQ(gift["type"], "GetCoin");
    // 500 is half of the 1000 gold that the script hands out at the start.
    EXPECT_GE(gift["gift"].get<int>(), 500) << "the balance is at least 1000";
    // The text is rebuilt from the number in the same snapshot, so a gift of 500 must read "Get
    // 500 gold coins".
    EXPECT_EQ(gift["reward"], "Get " + std::to_string(gift["gift"].get<int>()) + " gold coins");

    const json& declined = run.states[5];
    EXPECT_TRUE(declined["events"]["panel"].is_null());
    EXPECT_EQ(Prefs(declined, "Random"), 1) << "declining counts nothing";
    // Compared with the snapshot taken while the panel was open, so just the effect of closing it
    // is measured.
    EXPECT_EQ(declined["gold"], run.states[4]["gold"]) << "and pays nothing";
}

TEST(BlindBoxDriver, AVisitPaysOnceAndTheLastOfThreeDrawsIsTaken) {
    TempDataDir data;
    GameRun run = RunGame(Arrive(400) +
                              "tap HUD/BlindBox/Yes\nrun 2.5\nstate\n"
                              "tap HUD/BlindBoxResult/Yes\nrun 2.5\n"
                              "tap HUD/BlindBoxResult/Yes\nrun 2.5\nstate\n"
                              "tap HUD/BlindBoxResult/NoThanks\nrun 1\nstate\n",
                          Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    const json& offer = run.states[0]["blindBox"];
    EXPECT_EQ(offer["closeUp"], true);
    EXPECT_EQ(offer["offer"]["price"], 150);
    EXPECT_EQ(offer["offer"]["affordable"], true);

    const json& opened = run.states[1]["blindBox"];
    // 400 less the price of 150.
    EXPECT_EQ(run.states[1]["gold"], 250);
    EXPECT_EQ(opened["result"], true);
    EXPECT_EQ(opened["draws"], 1);

    const json& redrawn = run.states[2]["blindBox"];
    // The opening draw and two re-draws. The saved "Lottery" counter still reads 1, so it counts
    // the visit's purchase and not each draw.
    EXPECT_EQ(redrawn["draws"], 3);
    EXPECT_EQ(run.states[2]["gold"], 250) << "the re-draws are free";
    EXPECT_EQ(Prefs(run.states[2], "Lottery"), 1);
    const int prize = redrawn["lastPrize"];
    // The prize lies from half the price up to, but not including, one and a half times the price:
    // 75 to 224 for a price of 150.
    EXPECT_GE(prize, 75);
    EXPECT_LT(prize, 225);

    const json& taken = run.states[3];
    // The last prize alone is paid: with a lastPrize of 100 the gold ends at 350, and the two
    // earlier draws add nothing.
    EXPECT_EQ(taken["gold"], 250 + prize);
    EXPECT_EQ(taken["blindBox"]["closeUp"], false);
    EXPECT_TRUE(taken["blindBox"]["visiting"].is_null());
}

TEST(BlindBoxDriver, APlayerShortOfThePriceLeavesByTheCloseControl) {
    TempDataDir data;
    // 149 is one gold short of the price, the closest case that must be refused.
    GameRun run = RunGame(Arrive(149) + "tap HUD/BlindBox/Yes\nrun 1\nstate\n" +
                              "tap HUD/BlindBox/Close\nrun 1\nstate\n",
                          Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["blindBox"]["offer"]["affordable"], false);
    EXPECT_EQ(run.states[1]["gold"], 149) << "the open button does nothing";
    EXPECT_EQ(run.states[1]["blindBox"]["closeUp"], true);
    // Closing ends the visit and drops the offer, and the gold checked below is still the full
    // 149.
    const json& left = run.states[2]["blindBox"];
    EXPECT_EQ(left["closeUp"], false);
    EXPECT_TRUE(left["offer"].is_null());
    EXPECT_TRUE(left["visiting"].is_null());
    EXPECT_EQ(run.states[2]["gold"], 149);
}

}  // namespace
