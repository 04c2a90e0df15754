#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "GameProcess.h"

namespace {

using nlohmann::json;

std::vector<std::string> Args(const TempDataDir& dir) {
    return {"--seed", "5", "--data-dir", dir.Path().string()};
}

// One run of the game on a data folder of its own, for the tests that do not restart.
GameRun RunFresh(const std::string& script) {
    TempDataDir data;
    return RunGame(script, Args(data));
}

const json& PlotNamed(const json& state, const std::string& name) {
    for (const json& plot : state["plots"])
        if (plot["name"] == name) return plot;
    static const json none;
    ADD_FAILURE() << "no plot " << name;
    return none;
}

int Drifts(const json& state) {
    int n = 0;
    for (const json& s : state["sounds"]) n += s == "Drift" ? 1 : 0;
    return n;
}

// Pays `paid` gold into a plot and steps off it, leaving the rest of its price due.
std::string PayPart(const std::string& plot, int paid) {
    return "gold " + std::to_string(paid) + "\nwarp " + plot + "\nrun 2.5\nwarp -8 5\nrun 0.2\n";
}

TEST(Expansion, EveryPlotCanBeBoughtInTurnAndStaysBoughtAfterARestart) {
    TempDataDir data;
    GameRun buy = RunScriptFile("buy-every-plot.txt", Args(data));
    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    ASSERT_EQ(buy.states.size(), 1u);
    for (const json& plot : buy.states[0]["plots"])
        EXPECT_EQ(plot["state"], "Show") << plot["name"];
    EXPECT_EQ(buy.states[0]["plots"].size(), 28u);
    EXPECT_EQ(buy.states[0]["gold"], 100000 - 11855);

    GameRun again = RunScriptFile("restart-check.txt", Args(data));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.states[0]["plots"], buy.states[0]["plots"]);
    EXPECT_EQ(again.states[0]["gold"], 100000 - 11855);
    const json& save = again.states[0]["save"];
    EXPECT_EQ(save["Shop"], json::array({true, true}));
    EXPECT_EQ(save["AreaOne"], json::array({2, 2, 2, 2, 2}));
    EXPECT_EQ(save["AreaTwo"], json::array({2, 2, 2, 2, 2}));
    EXPECT_EQ(save["CounterOne"], json::array({2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(save["CounterTwo"], json::array({2, 2, 2, 2, 2, 2, 2, 2}));
}

// Buys the plots in turn with gold to spare and steps off the last one.
std::string BuyAll(std::initializer_list<const char*> plots) {
    std::string script;
    for (const char* plot : plots)
        script += "gold 100000\nwarp " + std::string(plot) + "\nrun 2.5\n";
    return script + "warp -8 5\nrun 0.2\n";
}

// The payment examples on the clinic's own plots: the second Hospital area (165) and its
// second bed (40), brought down to the price of the example by an earlier part payment, and
// the last bath pot (740), once the Bathe areas before it are bought.
struct Payment {
    const char* name;
    std::string setup;  // leaves `price` due on `plot`
    const char* plot;
    int slot;  // the plot's slot in "ShopPrice"
    int price;
    int balance;
    int steps;
    int remaining;
    bool unlocks;
};

void PrintTo(const Payment& p, std::ostream* os) {
    *os << p.name;
}

class ExpansionPayment : public ::testing::TestWithParam<Payment> {};

TEST_P(ExpansionPayment, DrainsTheBalanceIntoThePlot) {
    const Payment& p = GetParam();
    std::string script = "run 0.2\n" + p.setup + "state\ngold " + std::to_string(p.balance) +
                         "\nwarp " + p.plot + "\nrun 2.5\nstate\nwarp -8 5\nrun 0.2\nstate\n";
    GameRun run = RunFresh(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(PlotNamed(run.states[0], p.plot)["price"], p.price);
    const json& paid = run.states[1];
    EXPECT_EQ(Drifts(paid), p.steps);
    EXPECT_EQ(paid["gold"], p.balance - (p.price - p.remaining));
    EXPECT_EQ(PlotNamed(paid, p.plot)["price"], p.remaining);
    EXPECT_EQ(PlotNamed(paid, p.plot)["state"], p.unlocks ? "Show" : "NeedGold");
    // Leaving stores what is still due.
    const json& prices = run.states[2]["save"]["ShopPrice"];
    EXPECT_EQ(prices[p.slot], p.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExpansionPayment,
    ::testing::Values(
        Payment{"Price165Balance1000", "", "Hospital/Area1", 3, 165, 1000, 30, 0, true},
        Payment{"Price165Balance17", "", "Hospital/Area1", 3, 165, 17, 17, 148, false},
        Payment{"Price5", PayPart("Hospital/Area1", 160), "Hospital/Area1", 3, 5, 1000, 5, 0, true},
        Payment{"Price1Balance1", PayPart("Hospital/Area0/Counter1", 39), "Hospital/Area0/Counter1",
                13, 1, 1, 1, 0, true},
        Payment{"Price31Balance31", PayPart("Hospital/Area0/Counter1", 9),
                "Hospital/Area0/Counter1", 13, 31, 31, 30, 0, true},
        Payment{"Price740Balance45",
                BuyAll({"Bathe", "Bathe/Area0", "Bathe/Area1", "Bathe/Area2", "Bathe/Area3",
                        "Bathe/Area4"}),
                "Bathe/Area4/Counter7", 27, 740, 45, 30, 695, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Expansion, APaymentTakesATenthAndOneAndAHalfSecondsAfterTheCountdown) {
    // The keeper lands on the plot at 0.2 s; the physics sees it within a step (0.02 s).
    GameRun run = RunFresh(
        "run 0.2\ngold 1000\nwarp Hospital/Area1\n"
        "run 0.78\nstate\nrun 0.06\nstate\nrun 1.38\nstate\nrun 0.12\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    EXPECT_EQ(run.states[0]["gold"], 1000);  // 0.78 s: the wait after the countdown runs
    EXPECT_EQ(run.states[1]["gold"], 995);   // 0.84 s: the first step
    EXPECT_EQ(PlotNamed(run.states[2], "Hospital/Area1")["state"], "NeedGold");  // 2.22 s
    EXPECT_EQ(PlotNamed(run.states[3], "Hospital/Area1")["state"], "Show");      // 2.34 s
}

TEST(Expansion, EnteringWithNoGoldOrLeavingBeforeTheCountdownEndsPaysNothing) {
    GameRun run = RunFresh(
        "run 0.2\nwarp Hospital/Area1\nrun 2.5\nstate\n"
        "gold 500\nwarp -8 5\nrun 0.2\nwarp Hospital/Area1\nrun 0.6\nwarp -8 5\nrun 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states[0]["gold"], 0);
    EXPECT_EQ(PlotNamed(run.states[0], "Hospital/Area1")["price"], 165);
    EXPECT_EQ(run.states[1]["gold"], 500);
    EXPECT_EQ(PlotNamed(run.states[1], "Hospital/Area1")["price"], 165);
    EXPECT_EQ(Drifts(run.states[1]), 0);
}

TEST(Expansion, AGameClosedMidPaymentKeepsEveryCoin) {
    TempDataDir data;
    GameRun first = RunGame("run 0.2\ngold 1000\nwarp Hospital/Area1\nrun 1.3\n", Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    GameRun second = RunScriptFile("restart-check.txt", Args(data));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const json& state = second.states[0];
    int due = PlotNamed(state, "Hospital/Area1")["price"];
    EXPECT_LT(due, 165);  // the payment was under way
    EXPECT_GT(due, 0);
    EXPECT_EQ(state["gold"].get<int>() + (165 - due), 1000);
}

TEST(Expansion, LeavingDuringTheLastWaitUnlocksThePlotForGood) {
    TempDataDir data;
    // 5 due: five steps 0.3 s apart; the last at 2.0 s after landing, the unlock at 2.3 s.
    GameRun first = RunGame("run 0.2\n" + PayPart("Hospital/Area1", 160) +
                                "gold 1000\nwarp Hospital/Area1\nrun 2.15\nwarp -8 5\nrun 0.2\n"
                                "state\n",
                            Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(PlotNamed(first.states[0], "Hospital/Area1")["state"], "Show");
    EXPECT_EQ(first.states[0]["gold"], 995);
    GameRun second = RunScriptFile("restart-check.txt", Args(data));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(PlotNamed(second.states[0], "Hospital/Area1")["state"], "Show");
    EXPECT_EQ(PlotNamed(second.states[0], "Hospital/Area2")["state"], "NeedGold");
}

TEST(Expansion, UnlockingAreasStoresTheirOffers) {
    GameRun run = RunFresh(
        "run 0.2\ngold 1000\nwarp Hospital/Area1\nrun 2.5\nstate\nwarp Hospital/Area2\nrun 2.5\n"
        "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The second area holds two beds: both offered, and the third area with them.
    EXPECT_EQ(run.states[0]["save"]["AreaOne"], json::array({2, 2, 1, 0, 0}));
    EXPECT_EQ(run.states[0]["save"]["CounterOne"], json::array({2, 1, 1, 1, 0, 0, 0, 0}));
    for (const char* bed : {"Hospital/Area1/Counter2", "Hospital/Area1/Counter3"})
        EXPECT_EQ(PlotNamed(run.states[0], bed)["state"], "NeedGold");
    EXPECT_EQ(run.states[1]["save"]["AreaOne"], json::array({2, 2, 2, 1, 0}));
    EXPECT_EQ(run.states[1]["save"]["CounterOne"], json::array({2, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(run.states[1]["prefs"]["Unlock"], 1);
}

TEST(Expansion, ARestartRestoresEveryPlotExactly) {
    TempDataDir data;
    GameRun first = RunGame(
        "run 0.2\ngold 205\nwarp Hospital/Area0/Counter1\nrun 2.5\n"
        "warp Hospital/Area1\nrun 2.5\ngold 50\nwarp Hospital/Area1/Counter2\n"
        "run 2.5\nwarp Bathe\nrun 2.5\nwarp -8 5\nrun 0.2\nstate\n",
        Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(PlotNamed(first.states[0], "Hospital/Area1/Counter2")["price"], 120);
    GameRun second = RunScriptFile("restart-check.txt", Args(data));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.states[0]["plots"], first.states[0]["plots"]);
}

}  // namespace
