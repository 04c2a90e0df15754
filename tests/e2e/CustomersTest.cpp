#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"

namespace {

using nlohmann::json;

std::vector<std::string> Args(const TempDataDir& dir, int seed) {
    return {"--seed", std::to_string(seed), "--data-dir", dir.Path().string()};
}

std::vector<json> CustomersOf(const json& state, const std::string& shop) {
    std::vector<json> out;
    for (const json& c : state["customers"])
        if (c["shop"] == shop) out.push_back(c);
    return out;
}

const json& Named(const json& list, const std::string& name) {
    for (const json& entry : list)
        if (entry["name"] == name) return entry;
    static const json none;
    ADD_FAILURE() << "nothing named " << name;
    return none;
}

bool Played(const json& state, const std::string& sound) {
    for (const json& s : state["sounds"])
        if (s == sound) return true;
    return false;
}

bool Carries(const json& state, const std::string& commodity) {
    for (const json& c : state["keeper"]["commodities"])
        if (c == commodity) return true;
    return false;
}

double FloorDistance(const json& pos, double x, double z) {
    return std::hypot(pos[0].get<double>() - x, pos[1].get<double>() - z);
}

// The customer with `id`, or null.
const json* WithId(const json& state, int id) {
    for (const json& c : state["customers"])
        if (c["id"] == id) return &c;
    return nullptr;
}

std::string ScriptText(const std::string& name) {
    std::ifstream in(std::string(CRITTER_CLINIC_SCRIPTS) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The lines of a checked-in script before the line that starts with `marker`.
std::string ScriptUpTo(const std::string& name, const std::string& marker) {
    std::string text = ScriptText(name);
    size_t at = text.find("\n" + marker);
    return at == std::string::npos ? text : text.substr(0, at + 1);
}

// Script steps played by hand; the camera looks along +z.
// Stands beside a waiting customer until the pick-up ring has filled.
std::string PickUp(const std::string& spot) {
    return "warp " + spot + "\nrun 0.7\n";
}
// Walks from `place` in the screen direction `drag` for 0.3 s and lets go.
std::string WalkFrom(const std::string& place, const std::string& drag) {
    return "warp " + place + "\ndrag " + drag + "\nrun 0.3\nrelease\n";
}
// Takes a commodity at each of the two stations of the column at `x`.
std::string FetchAt(const std::string& x) {
    return "warp " + x + " 5.5\nrun 1.2\nwarp " + x + " 8.5\nrun 1.2\n";
}

const char* kHospitalBed = "Hospital/Area0/Counter0/Mode/Bed";

// One Hospital visit played by hand, for several seeds (each draws other needs and animals).
class HospitalVisit : public ::testing::TestWithParam<int> {};

TEST_P(HospitalVisit, PickUpSeatFetchServeAndCollectRaiseTheBalanceByTheCoinsCollected) {
    TempDataDir data;
    GameRun run = RunScriptFile("serve-hospital.txt", Args(data, GetParam()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 8u);
    const json& arrived = run.states[0];
    ASSERT_EQ(CustomersOf(arrived, "Hospital").size(), 1u) << "one counter, one customer";
    EXPECT_TRUE(CustomersOf(arrived, "Bathe").empty()) << "the Bathe shop is locked";
    json customer = CustomersOf(arrived, "Hospital")[0];
    const int id = customer["id"];
    const std::string need = customer["need"];
    EXPECT_TRUE(need == "PILL" || need == "POTION") << need;
    EXPECT_EQ(customer["state"], "WaitingHug");
    EXPECT_LT(FloorDistance(customer["pos"], -15.2, 3), 0.01) << "on the seat of spot 0";

    EXPECT_EQ((*WithId(run.states[1], id))["state"], "WaitingHug") << "0.5 s is not enough";
    EXPECT_EQ(run.states[1]["keeper"]["animals"], 0);
    EXPECT_EQ((*WithId(run.states[2], id))["state"], "Hug");
    EXPECT_EQ(run.states[2]["keeper"]["animals"], 1);

    const json& seated = run.states[3];
    EXPECT_EQ((*WithId(seated, id))["state"], "WaitingGoods");
    EXPECT_EQ(seated["keeper"]["animals"], 0);
    const json& bed = Named(seated["beds"], kHospitalBed);
    EXPECT_EQ(bed["occupied"], true);
    EXPECT_EQ(bed["need"], need);
    EXPECT_TRUE(Played(seated, "GetEnergy"));

    EXPECT_TRUE(Carries(run.states[4], need));

    const json& served = run.states[5];
    EXPECT_EQ(CustomersOf(served, "Hospital").size(), 2u) << "replaced at once";
    EXPECT_EQ(Named(served["beds"], kHospitalBed)["occupied"], false);

    const json& paid = run.states[6];
    const json& table = Named(paid["tables"], "Hospital/Mode/MoneyTable");
    EXPECT_EQ(table["coins"], 4);
    EXPECT_EQ(table["gold"], 12);
    EXPECT_EQ(WithId(paid, id), nullptr) << "paid, left and back in its pool";
    EXPECT_EQ(paid["gold"], 0) << "coins on the table are not gold yet";
    EXPECT_EQ(paid["save"]["GoldCoinNum"], 0);
    EXPECT_EQ(paid["prefs"]["Attend"], 1);

    const json& collected = run.states[7];
    EXPECT_EQ(collected["gold"], paid["gold"].get<int>() + table["gold"].get<int>());
    EXPECT_EQ(collected["save"]["GoldCoinNum"], 12);
    EXPECT_EQ(Named(collected["tables"], "Hospital/Mode/MoneyTable")["coins"], 0);
    EXPECT_TRUE(Played(collected, "LotCoin"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HospitalVisit, ::testing::Values(1, 2, 3, 8));

// The waiting customers sit on a bench that the keeper cannot walk into: a keeper pressed
// against the bench level with a customer, or up to a bit past half the way to the next seat,
// picks it up.
class PickUpAtTheBench : public ::testing::TestWithParam<double> {};

TEST_P(PickUpAtTheBench, AKeeperPressedAgainstTheBenchBesideTheCustomerPicksItUp) {
    TempDataDir data;
    const double seatZ = 3;  // the first seat, beside Hospital/Mode/WaitingSpot0
    std::ostringstream script;
    script << "run 5\nstate\nwarp -14.2 " << seatZ + GetParam() << "\nrun 0.8\nstate\n";
    GameRun run = RunGame(script.str(), Args(data, 1));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    std::vector<json> waiting = CustomersOf(run.states[0], "Hospital");
    ASSERT_EQ(waiting.size(), 1u);
    ASSERT_EQ(waiting[0]["state"], "WaitingHug");
    ASSERT_LT(FloorDistance(waiting[0]["pos"], -15.2, seatZ), 0.01) << "seated on the bench";

    const json& after = run.states[1];
    EXPECT_LT(after["keeper"]["pos"][0].get<double>(), -13.9) << "still at the bench";
    EXPECT_EQ(after["keeper"]["animals"], 1);
    EXPECT_EQ(WithId(after, waiting[0]["id"].get<int>())->at("state"), "Hug");
}

INSTANTIATE_TEST_SUITE_P(OffsetsAlongTheBench, PickUpAtTheBench,
                         ::testing::Values(0.0, 0.6, -0.6, 1.05, -1.05));

// The game closes with a served customer's coins on the table, or flying to the keeper: the
// next start shows them on the table, and collecting them pays the whole payment.
class CoinsAtAClose : public ::testing::TestWithParam<const char*> {};

TEST_P(CoinsAtAClose, LieOnTheTableAtTheNextStart) {
    TempDataDir data;
    GameRun paid =
        RunGame(ScriptUpTo("serve-hospital.txt", "# 6.") + GetParam() + "state\n", Args(data, 3));
    ASSERT_EQ(paid.exitCode, 0) << paid.err;
    const json& closed = paid.states.back();
    const json& held = Named(closed["tables"], "Hospital/Mode/MoneyTable");
    ASSERT_EQ(closed["gold"].get<int>() + held["gold"].get<int>(), 12);
    ASSERT_GT(held["coins"].get<int>(), 0);
    if (*GetParam()) {
        ASSERT_LT(held["lying"], held["coins"]) << "coins on their way to the keeper";
    }
    EXPECT_EQ(closed["save"]["TableGold"], json::array({held["gold"], 0}));
    EXPECT_EQ(closed["save"]["TableCoins"], json::array({held["coins"], 0}));

    GameRun again = RunGame(
        "run 0.1\nstate\nwarp -8 0.8\ndrag 0 1\nrun 0.3\nrelease\nrun 1.5\nstate\n", Args(data, 3));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const json& table = Named(again.states[0]["tables"], "Hospital/Mode/MoneyTable");
    EXPECT_EQ(again.states[0]["gold"], closed["gold"]);
    EXPECT_EQ(table["gold"], held["gold"]);
    EXPECT_EQ(table["lying"], held["coins"]) << "every coin lies on the table again";
    EXPECT_EQ(again.states[1]["gold"], 12);
    EXPECT_EQ(again.states[1]["save"]["GoldCoinNum"], 12);
    EXPECT_EQ(again.states[1]["save"]["TableGold"], json::array({0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Moments, CoinsAtAClose,
                         ::testing::Values("", "warp -8 0.8\ndrag 0 1\nrun 0.12\n"),
                         [](const auto& info) {
                             return std::string(*info.param ? "FlyingToTheKeeper" : "OnTheTable");
                         });

// Buys the Bathe shop with its first area and pot, then serves its first customer by hand.
TEST(Payment, ABatheCustomerPaysTwentyGold) {
    TempDataDir data;
    const std::string script =
        "run 0.2\ngold 100000\n"
        "warp Bathe\nrun 2.5\nwarp Bathe/Area0\nrun 2.5\nwarp Bathe/Area0/Counter0\nrun 2.5\n"
        "warp 8 -1\nrun 6\nstate\n" +
        PickUp("Bathe/Mode/WaitingSpot0") + WalkFrom("Bathe/Area0/Counter0/Mode/Pot", "0 -1") +
        "run 0.2\nstate\n" + FetchAt("13.6") +
        "warp Bathe/Area0/Counter0/Mode/Pot\nrun 6.5\nstate\n" + WalkFrom("8 0.8", "0 1") +
        "run 1.5\nstate\n";
    GameRun run = RunGame(script, Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    ASSERT_EQ(CustomersOf(run.states[0], "Bathe").size(), 1u) << "the new pot's customer";
    const std::string need = CustomersOf(run.states[0], "Bathe")[0]["need"];
    EXPECT_TRUE(need == "BATH" || need == "TAKEABATH") << need;
    EXPECT_EQ(Named(run.states[1]["beds"], "Bathe/Area0/Counter0/Mode/Pot")["need"], need);
    const json& table = Named(run.states[2]["tables"], "Bathe/Mode/MoneyTable");
    EXPECT_EQ(table["coins"], 4);
    EXPECT_EQ(table["gold"], 20);
    const int before = run.states[2]["gold"];
    EXPECT_EQ(run.states[3]["gold"], before + 20);
    EXPECT_EQ(run.states[3]["save"]["GoldCoinNum"], before + 20);
}

// Buys the Hospital's next three counters (the second bed, the second area and its two beds).
const std::string kFourHospitalCounters =
    "run 0.2\ngold 100000\n"
    "warp Hospital/Area0/Counter1\nrun 2.5\nwarp Hospital/Area1\nrun 2.5\n"
    "warp Hospital/Area1/Counter2\nrun 2.5\nwarp Hospital/Area1/Counter3\nrun 2.5\n"
    "warp -8 5\nrun 8\nstate\n";

TEST(Arrivals, EveryNewCounterBringsOneCustomerAndARestartSendsOnePerCounter) {
    TempDataDir data;
    GameRun bought = RunGame(kFourHospitalCounters, Args(data, 3));
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    EXPECT_EQ(CustomersOf(bought.states[0], "Hospital").size(), 4u);

    // The opening wave: one customer per registered counter, 2 s apart, then no more.
    GameRun wave = RunGame(
        "run 1.9\nstate\nrun 0.2\nstate\nrun 2\nstate\nrun 2\nstate\n"
        "run 2\nstate\nrun 6\nstate\n",
        Args(data, 3));
    ASSERT_EQ(wave.exitCode, 0) << wave.err;
    std::vector<size_t> counts;
    for (const json& s : wave.states) counts.push_back(CustomersOf(s, "Hospital").size());
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 2, 3, 4, 4}));
}

TEST(Arrivals, SpotsFillInOrderTheFourthOverflowsAndASpotIsFreedAtSeating) {
    TempDataDir data;
    // Carry the customers of spots 0 and 1, seat the one on top (spot 1's), put the other
    // down by taking commodities, and serve the seated one.
    const std::string script = kFourHospitalCounters + PickUp("Hospital/Mode/WaitingSpot0") +
                               PickUp("Hospital/Mode/WaitingSpot1") +
                               WalkFrom(kHospitalBed, "-1 0") + "run 0.2\nstate\n" +
                               FetchAt("-2.4") + "warp " + kHospitalBed + "\nrun 8\nstate\n";
    GameRun run = RunGame(script, Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    // Spots 0 to 2 have seats at z 3, 5 and 7; the overflow spot stands at (-12, 8).
    const double seatZ[] = {3, 5, 7};
    int atSpot[3] = {-1, -1, -1};
    int overflow = 0;
    for (const json& c : CustomersOf(run.states[0], "Hospital")) {
        bool seated = false;
        for (int i = 0; i < 3; ++i)
            if (FloorDistance(c["pos"], -15.2, seatZ[i]) < 0.01) {
                atSpot[i] = c["id"];
                seated = true;
            }
        if (!seated) {
            ++overflow;
            EXPECT_LT(FloorDistance(c["pos"], -12, 8), 0.75) << "near the overflow spot";
        }
    }
    EXPECT_EQ(overflow, 1);
    for (int id : atSpot) EXPECT_GT(id, 0);
    EXPECT_LT(atSpot[0], atSpot[1]) << "spot 0 went to the earlier arrival";
    EXPECT_LT(atSpot[1], atSpot[2]);

    const json& seated = run.states[1];
    EXPECT_EQ((*WithId(seated, atSpot[1]))["state"], "WaitingGoods") << "the topmost is seated";
    EXPECT_EQ((*WithId(seated, atSpot[0]))["state"], "Hug");

    // Spot 1 was freed when its customer was seated; spot 0's customer was only carried and
    // put down, so it keeps its spot and the replacement takes spot 1.
    const json& after = run.states[2];
    const json* first = WithId(after, atSpot[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["state"], "WaitingHug");
    EXPECT_LT(FloorDistance((*first)["pos"], -15.2, 3), 0.01);
    int newcomers = 0;
    for (const json& c : CustomersOf(after, "Hospital")) {
        int cid = c["id"];
        if (cid == atSpot[0] || cid == atSpot[1] || cid == atSpot[2]) continue;
        if (FloorDistance(c["pos"], -15.2, 5) < 0.01) ++newcomers;
    }
    EXPECT_EQ(newcomers, 1) << "the replacement sits at spot 1";
}

}  // namespace
