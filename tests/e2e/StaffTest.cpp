#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameProcess.h"

namespace {

using nlohmann::json;

std::vector<std::string> Args(const TempDataDir& dir, int seed = 1) {
    return {"--seed", std::to_string(seed), "--data-dir", dir.Path().string()};
}

const json& Named(const json& list, const char* key, const std::string& value) {
    for (const json& entry : list)
        if (entry[key] == value) return entry;
    static const json none;
    ADD_FAILURE() << "nothing with " << key << " " << value;
    return none;
}

const json& WaiterOf(const json& state, int shopId, int id) {
    for (const json& w : state["waiters"])
        if (w["shopId"] == shopId && w["id"] == id) return w;
    static const json none;
    ADD_FAILURE() << "no waiter " << shopId << "/" << id;
    return none;
}

int HospitalTableGold(const json& state) {
    for (const json& t : state["tables"])
        if (t["shopId"] == 0) return t["gold"];
    return -1;
}

// The button at `path` as the snapshot lists it, or null when it is not on screen.
const json* Button(const json& state, const std::string& path) {
    for (const json& b : state["buttons"])
        if (b["path"] == path) return &b;
    return nullptr;
}

bool Played(const json& state, const std::string& sound) {
    for (const json& s : state["sounds"])
        if (s == sound) return true;
    return false;
}

int HiredCount(const json& state) {
    int n = 0;
    for (const json& w : state["waiters"]) n += w["hired"].get<bool>();
    return n;
}

double Distance(const json& a, double x, double z) {
    return std::hypot(a[0].get<double>() - x, a[1].get<double>() - z);
}

constexpr const char* kHire0 = "HUD/ServiceDesk/Slot0/Hire";
constexpr const char* kHire1 = "HUD/ServiceDesk/Slot1/Hire";
// Walks onto the Hospital's service desk from just behind it.
constexpr const char* kOntoTheDesk = "warp -3.5 5\ndrag 0 -1\nrun 0.4\nrelease\nrun 0.6\n";

// Done when: walk onto the desk, tap a hire button, then only wait, and the Hospital's money
// table fills with coins by itself.
TEST(StaffEndToEnd, AHiredWaiterFillsTheMoneyTableWhileTheKeeperWaits) {
    TempDataDir data;
    GameRun run = RunScriptFile("hire-and-wait.txt", Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    EXPECT_EQ(run.states[0]["dialogs"]["ServiceDesk"], true) << "the desk opened the dialog";
    const json* hire = Button(run.states[0], kHire0);
    ASSERT_NE(hire, nullptr);
    EXPECT_EQ((*hire)["interactable"], true);
    EXPECT_EQ((*Button(run.states[0], kHire1))["interactable"], false) << "185 is too dear";

    const json& hired = run.states[1];
    EXPECT_EQ(hired["gold"], 0);
    EXPECT_EQ(WaiterOf(hired, 0, 0)["hired"], true);
    EXPECT_LT(Distance(WaiterOf(hired, 0, 0)["pos"], -5.6, 2.2), 0.01) << "at home";
    EXPECT_EQ(hired["save"]["WaiterOne"], json::array({true, false}));
    EXPECT_EQ(Button(hired, kHire0), nullptr) << "the hired mark replaces the button";
    EXPECT_EQ(run.states[2]["dialogs"]["ServiceDesk"], false);

    json keeperPos = run.states[2]["keeper"]["pos"];
    int before = HospitalTableGold(run.states[2]);
    int last = before;
    for (size_t i = 3; i < run.states.size(); ++i) {
        const json& s = run.states[i];
        EXPECT_EQ(s["keeper"]["pos"], keeperPos) << "the keeper only waits";
        EXPECT_GE(HospitalTableGold(s), last) << "nobody collects";
        last = HospitalTableGold(s);
        EXPECT_EQ(s["gold"], 0);
    }
    EXPECT_GE(last - before, 36) << "at least three customers paid on their own";
    EXPECT_GT(HospitalTableGold(run.states[3]), before) << "within the first 20 s";
}

// Through the waiter's eyes, in snapshots every quarter second: it hangs out while the queue
// is empty, then carries the first customer, fetches its need and brings it.
TEST(StaffEndToEnd, TheWaiterCarriesTheCustomerThenItsNeedThenNothing) {
    TempDataDir data;
    std::string script = "gold 200\n" + std::string(kOntoTheDesk) + "tap " + kHire0 +
                         "\ntap HUD/ServiceDesk/Close\n";
    for (int i = 0; i < 120; ++i) script += "run 0.25\nstate\n";
    GameRun run = RunGame(script, Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> carried;
    std::vector<std::string> states;
    for (const json& s : run.states) {
        const json& w = WaiterOf(s, 0, 0);
        std::string what = w["carrying"].is_null() ? "nothing" : w["carrying"].get<std::string>();
        if (carried.empty() || carried.back() != what) carried.push_back(what);
        if (states.empty() || states.back() != w["state"]) states.push_back(w["state"]);
    }
    ASSERT_GE(carried.size(), 5u);
    EXPECT_EQ(carried[0], "nothing");
    EXPECT_EQ(carried[1], "Customer");
    EXPECT_EQ(carried[2], "nothing") << "on its way to the station";
    EXPECT_TRUE(carried[3] == "PILL" || carried[3] == "POTION") << carried[3];
    EXPECT_EQ(carried[4], "nothing");
    EXPECT_EQ(states[0], "HangOut") << "nobody is queued yet";
    EXPECT_NE(std::find(states.begin(), states.end(), "Go"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "DeliverGoods"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "ReadyWait"), states.end());
}

// The first command can already be a tap; the snapshot lists the buttons on screen.
TEST(StaffEndToEnd, TheMissionButtonCanBeTappedFromTheFirstFrame) {
    TempDataDir data;
    GameRun run = RunGame("state\ntap HUD/MissionBtn\nrun 0.6\nstate\n", Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("not pressed"), std::string::npos) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    const json* mission = Button(run.states[0], "HUD/MissionBtn");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ((*mission)["interactable"], true);
    EXPECT_EQ(Button(run.states[0], "HUD/Mission/Close"), nullptr)
        << "a closed dialog's buttons are not on screen";
    EXPECT_EQ(run.states[1]["dialogs"]["Mission"], true);
    EXPECT_NE(Button(run.states[1], "HUD/Mission/Close"), nullptr);
    EXPECT_TRUE(Played(run.states[1], "Click"));
}

// Hiring through the dialog's buttons.
TEST(StaffEndToEnd, APressAfterTheBalanceFellDoesNothing) {
    TempDataDir data;
    GameRun run = RunGame(
        "gold 600\n" + std::string(kOntoTheDesk) + "state\ngold 100\ntap " + kHire1 + "\nstate\n",
        Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ((*Button(run.states[0], kHire1))["interactable"], true) << "filled with 600";
    EXPECT_EQ(run.states[1]["gold"], 100);
    EXPECT_EQ(HiredCount(run.states[1]), 0);
}

TEST(StaffEndToEnd, TwoPressesOrAPressWhileTheDialogClosesChargeOnce) {
    for (const char* between : {"", "tap HUD/ServiceDesk/Close\nrun 0.1\n"}) {
        SCOPED_TRACE(between);
        TempDataDir data;
        GameRun run = RunGame("gold 1000\n" + std::string(kOntoTheDesk) + "tap " + kHire0 + "\n" +
                                  between + "tap " + kHire0 + "\nrun 1\nstate\n",
                              Args(data));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.states.size(), 1u);
        EXPECT_EQ(run.states[0]["gold"], 825);
        EXPECT_EQ(HiredCount(run.states[0]), 1);
    }
}

TEST(StaffEndToEnd, AHiredWaiterIsAtHomeFromTheFirstFrameAfterARestart) {
    TempDataDir data;
    GameRun first =
        RunGame("gold 185\n" + std::string(kOntoTheDesk) + "tap " + kHire1 + "\n", Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    GameRun again = RunGame("state\n", Args(data));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const json& w = WaiterOf(again.states[0], 0, 1);
    EXPECT_EQ(w["hired"], true);
    EXPECT_LT(Distance(w["pos"], -1.4, 2.2), 0.01);
    EXPECT_EQ(WaiterOf(again.states[0], 0, 0)["hired"], false);
    EXPECT_EQ(again.states[0]["gold"], 0);
}

// The middle door between the shops: walking into it with animals puts them down, with a
// "Click", and so does walking into it empty-handed; it is open while the keeper is inside.
TEST(StaffEndToEnd, TheMiddleDoorPutsTheCarriedAnimalsDown) {
    TempDataDir data;
    std::string intoTheDoor = "warp -2.5 12\ndrag 1 0\nrun 0.25\nrelease\nrun 0.1\nstate\n";
    std::string outOfIt = "warp -6 12\nrun 0.5\nstate\n";
    GameRun run = RunGame(
        "gold 400\nwarp Bathe\nrun 3.5\nwarp -6 12\nrun 1\n"
        "warp Hospital/Mode/WaitingSpot0\nrun 0.7\nstate\n" +
            intoTheDoor + outOfIt + intoTheDoor,
        Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    ASSERT_EQ(run.states[0]["keeper"]["animals"], 1) << "carrying the first customer";
    const json& inside = run.states[1];
    EXPECT_EQ(inside["keeper"]["animals"], 0);
    EXPECT_TRUE(Played(inside, "Click"));
    EXPECT_EQ(Named(inside["doors"], "name", "DoorMiddle")["open"], true);
    EXPECT_EQ(Named(run.states[2]["doors"], "name", "DoorMiddle")["open"], false);
    EXPECT_TRUE(Played(run.states[3], "Click")) << "with nothing carried too";
}

// ---- The keeper steps in, through the driver ----
//
// Each case is played twice on the same seed: the first run only watches, snapshot by
// snapshot, for the moment the waiter reaches the state the keeper steps in at; the second
// plays the same up to that moment, then lets the keeper act.

constexpr const char* kBed0 = "Hospital/Area0/Counter0/Mode/Bed";
constexpr const char* kAside = "warp -8 0.5\n";  // free floor away from the beds and the queue

std::string Watch(int steps, double every) {
    std::string out;
    for (int i = 0; i < steps; ++i) out += "run " + std::to_string(every) + "\nstate\n";
    return out;
}

// The game time of the first snapshot in which the Hospital's first waiter is in `state`.
double WhenTheWaiterIs(const GameRun& run, const std::string& state) {
    for (const json& s : run.states)
        if (WaiterOf(s, 0, 0)["state"] == state) return s["time"];
    ADD_FAILURE() << "the waiter was never " << state;
    return 0;
}

// The prefix's last snapshot is its time; after it the keeper acts `delay` after `when`.
std::string At(double prefixEnd, double when, double delay) {
    return "run " + std::to_string(when - prefixEnd + delay) + "\n";
}

std::vector<std::string> WaiterStates(const std::vector<json>& states, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < states.size(); ++i) {
        std::string st = WaiterOf(states[i], 0, 0)["state"];
        if (out.empty() || out.back() != st) out.push_back(st);
    }
    return out;
}

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Hires the Hospital's first waiter and steps aside.
const std::string kHireAndStepAside = "gold 200\n" + std::string(kOntoTheDesk) + "tap " + kHire0 +
                                      "\ntap HUD/ServiceDesk/Close\n" + kAside + "state\n";

// The keeper takes pills and potions first, so it has whatever the customer needs.
const std::string kCarryingBothThenHire =
    "warp -2.4 5.5\nrun 0.7\nwarp -2.4 8.5\nrun 0.7\n" + kHireAndStepAside;

// The watching run: `prefix`, then a snapshot every 0.05 s for `seconds`.
GameRun Watched(const std::string& prefix, double seconds) {
    TempDataDir watch;
    return RunGame(prefix + Watch(static_cast<int>(seconds / 0.05), 0.05), Args(watch, 3));
}

TEST(KeeperStepsIn, PickingUpTheClaimedCustomerSendsTheWaiterHome) {
    const std::string prefix = kHireAndStepAside;
    GameRun first = Watched(prefix, 10);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    double claimed = WhenTheWaiterIs(first, "Hug");
    TempDataDir data;
    GameRun run =
        RunGame(prefix + At(first.states[0]["time"], claimed, 0.05) +
                    "warp Hospital/Mode/WaitingSpot0\nrun 0.7\nstate\n" + kAside + Watch(60, 0.1),
                Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& picked = run.states[1];
    ASSERT_EQ(picked["keeper"]["animals"], 1) << "the keeper was first";
    EXPECT_EQ(WaiterOf(picked, 0, 0)["state"], "Return");
    auto after = WaiterStates(run.states, 1);
    EXPECT_FALSE(Has(after, "Go")) << "it carried nobody";
    EXPECT_TRUE(Has(after, "ReadyWait"));
    for (size_t i = 1; i < run.states.size(); ++i)
        EXPECT_TRUE(WaiterOf(run.states[i], 0, 0)["carrying"].is_null());
}

TEST(KeeperStepsIn, ServingTheCustomerFirstSendsTheWaitersCommodityBack) {
    const std::string prefix = kCarryingBothThenHire;
    GameRun first = Watched(prefix, 15);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states[0]["keeper"]["commodities"].size(), 2u);
    double delivering = WhenTheWaiterIs(first, "DeliverGoods");
    TempDataDir data;
    GameRun run = RunGame(prefix + At(first.states[0]["time"], delivering, 0.1) + "warp " + kBed0 +
                              "\nrun 0.5\nstate\n" + kAside + Watch(100, 0.1),
                          Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states[1]["keeper"]["commodities"].size(), 1u) << "the keeper served";
    auto after = WaiterStates(run.states, 1);
    EXPECT_TRUE(Has(after, "ReturnCargoPos")) << "back to the station with its commodity";
    EXPECT_TRUE(Has(after, "ReadyWait"));
    bool givingBack = false;
    for (size_t i = 1; i < run.states.size(); ++i) {
        const json& w = WaiterOf(run.states[i], 0, 0);
        if (w["state"] == "ReturnCargoPos") {
            givingBack = true;
        } else if (givingBack) {
            EXPECT_TRUE(w["carrying"].is_null()) << "given back at the station";
            break;
        }
    }
    EXPECT_EQ(HospitalTableGold(run.states.back()), 12) << "the customer paid once";
}

// The race: the keeper's commodity is still in the air as the waiter reaches the bed with its
// own. The waiter takes its own back and the customer pays once.
TEST(KeeperStepsIn, AWaiterArrivingWhileTheKeepersCommodityFliesTakesItsOwnBack) {
    const std::string prefix = kCarryingBothThenHire;
    GameRun first = Watched(prefix, 15);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The stand spot of bed 0, where the waiter hands over: 1.2 from it at speed 5 is 0.24 s.
    double arriving = 0;
    for (const json& s : first.states) {
        const json& w = WaiterOf(s, 0, 0);
        if (w["state"] == "DeliverGoods" && Distance(w["pos"], -11.25, 10.5) < 1.2) {
            arriving = s["time"];
            break;
        }
    }
    ASSERT_GT(arriving, 0);
    TempDataDir data;
    GameRun run = RunGame(prefix + At(first.states[0]["time"], arriving, 0) + "warp " + kBed0 +
                              "\nrun 0.3\nstate\nrun 0.2\nstate\n" + kAside + Watch(80, 0.1),
                          Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json& inTheAir = run.states[1];
    bool flying = false;
    for (const json& c : inTheAir["customers"]) flying |= c["state"] == "CheckTheGoods";
    ASSERT_TRUE(flying) << "the keeper's commodity is still in the air";
    EXPECT_EQ(WaiterOf(inTheAir, 0, 0)["state"], "ReturnCargoPos")
        << "it came while the commodity flew, and takes its own back";
    EXPECT_EQ(run.states[2]["keeper"]["commodities"].size(), 1u) << "the keeper served";
    EXPECT_EQ(HospitalTableGold(run.states.back()), 12) << "the customer paid once";
}

TEST(KeeperStepsIn, SeatingItsOwnCustomerOnTheReservedBedSendsTheWaiterToAnother) {
    // A second bed, its customer and the first one waiting; the keeper picks up the second.
    const std::string prefix =
        "gold 40\nwarp Hospital/Area0/Counter1\nrun 3\n" + std::string(kAside) +
        "run 6\nwarp Hospital/Mode/WaitingSpot1\nrun 0.7\n" + kHireAndStepAside;
    GameRun first = Watched(prefix, 10);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states[0]["keeper"]["animals"], 1);
    double carrying = WhenTheWaiterIs(first, "Go");
    TempDataDir data;
    GameRun run =
        RunGame(prefix + At(first.states[0]["time"], carrying, 0.1) + "warp " + kBed0 +
                    "\ndrag -1 0\nrun 0.3\nrelease\n" + kAside + "state\n" + Watch(40, 0.1),
                Args(data, 3));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states[1]["keeper"]["animals"], 0) << "the keeper seated its customer";
    // Once the waiter goes for its customer's need, both beds are taken: it seated it on the
    // other one.
    const json* fetching = nullptr;
    for (const json& s : run.states)
        if (WaiterOf(s, 0, 0)["state"] == "TakeCargo") {
            fetching = &s;
            break;
        }
    ASSERT_NE(fetching, nullptr);
    EXPECT_EQ(Named((*fetching)["beds"], "name", kBed0)["occupied"], true);
    EXPECT_EQ(Named((*fetching)["beds"], "name", "Hospital/Area0/Counter1/Mode/Bed")["occupied"],
              true);
    for (const json& c : (*fetching)["customers"]) EXPECT_NE(c["state"], "Hug");
}

}  // namespace
