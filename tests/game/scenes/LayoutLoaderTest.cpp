#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/scenes/LayoutLoader.h"
#include "game/scenes/LayoutNames.h"
#include "tests/support/SourceTree.h"

using layout::Layout;
using layout::PlotState;
using layout::Shop;
using layout::ShopKind;
using Json = nlohmann::ordered_json;

namespace {

std::filesystem::path RepoPath(const std::string& relative) {
    return testsupport::SourceRoot() / relative;
}

std::string MainLayoutPath() {
    return RepoPath("assets/layout/main.json").string();
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The real layout, loaded once for all content checks.
class MainLayout : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = LoadLayout(MainLayoutPath(), &error);
        error_ = error;
    }

    void SetUp() override { ASSERT_TRUE(loaded_) << error_; }

    static const Layout& L() { return *loaded_; }
    static const Shop& ShopOf(ShopKind kind) { return *layout::FindShop(L(), int(kind)); }

    template <class Fn>
    static void ForEachPlot(Fn fn) {
        for (const Shop& shop : L().shops) {
            fn(shop.plot);
            for (const layout::Area& area : shop.areas) {
                fn(area.plot);
                for (const layout::Counter& counter : area.counters) fn(counter.plot);
            }
        }
    }

    static inline std::optional<Layout> loaded_;
    static inline std::string error_;
};

TEST_F(MainLayout, HasTwoShopsWithAreasZeroToFourAndCountersZeroToFive) {
    ASSERT_EQ(L().shops.size(), 2u);
    for (ShopKind kind : {ShopKind::Hospital, ShopKind::Bathe}) {
        const Shop& shop = ShopOf(kind);
        SCOPED_TRACE(layout::names::ShopName(kind));
        std::vector<int> areaIds, counterIds;
        for (const layout::Area& area : shop.areas) {
            areaIds.push_back(area.id);
            // Each area offers the next one, and areas 0 to 3 hold the counters that save it.
            EXPECT_EQ(area.nextAreas,
                      area.id < 4 ? std::vector<int>{area.id + 1} : std::vector<int>{});
            if (area.id < 4) {
                EXPECT_FALSE(area.counters.empty()) << "area " << area.id;
            }
            for (const layout::Counter& c : area.counters) counterIds.push_back(c.id);
        }
        std::sort(areaIds.begin(), areaIds.end());
        std::sort(counterIds.begin(), counterIds.end());
        EXPECT_EQ(areaIds, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(counterIds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_GE(shop.bounds.Width(), 14.0f);
        EXPECT_LE(shop.bounds.Width(), 18.0f);
    }
    EXPECT_EQ(ShopOf(ShopKind::Hospital).counterModel, "Bed");
    EXPECT_EQ(ShopOf(ShopKind::Bathe).counterModel, "Pot");
}

TEST_F(MainLayout, EveryPlotHasItsOwnShopPriceSlot) {
    std::set<int> slots;
    int plots = 0;
    ForEachPlot([&](const layout::Plot& p) {
        ++plots;
        EXPECT_TRUE(slots.insert(p.index).second) << "slot " << p.index << " is shared";
    });
    EXPECT_EQ(plots, 2 + 10 + 12);
    EXPECT_EQ(L().save.shopPrice.size(), std::size_t(plots));
    EXPECT_EQ(*slots.rbegin(), plots - 1);
}

TEST_F(MainLayout, WholeClinicCostsTenToFourteenThousand) {
    int total = 0, cheapest = 1 << 30, dearest = 0;
    ForEachPlot([&](const layout::Plot& p) {
        if (p.state == PlotState::Show) return;  // unlocked from the start: never paid
        total += p.price;
        cheapest = std::min(cheapest, p.price);
        dearest = std::max(dearest, p.price);
    });
    EXPECT_GE(total, 10000);
    EXPECT_LE(total, 14000);
    EXPECT_GE(cheapest, 30);
    EXPECT_LE(cheapest, 60);
    EXPECT_GE(dearest, 1400);
    EXPECT_LE(dearest, 1800);
}

TEST_F(MainLayout, StartsWithTheFirstBedAndOffersTheSecondAndTheBatheShop) {
    const Shop& hospital = ShopOf(ShopKind::Hospital);
    EXPECT_EQ(hospital.plot.state, PlotState::Show);
    EXPECT_EQ(hospital.areas[0].id, 0);
    EXPECT_EQ(hospital.areas[0].plot.state, PlotState::Show);
    ASSERT_GE(hospital.areas[0].counters.size(), 2u);
    EXPECT_EQ(hospital.areas[0].counters[0].plot.state, PlotState::Show);
    EXPECT_EQ(hospital.areas[0].counters[1].plot.state, PlotState::NeedGold);

    const Shop& bathe = ShopOf(ShopKind::Bathe);
    EXPECT_EQ(bathe.plot.state, PlotState::NeedGold);
    EXPECT_GE(bathe.plot.price, 350);
    EXPECT_LE(bathe.plot.price, 450);

    EXPECT_EQ(L().save.shop, (std::vector<bool>{true, false}));
    EXPECT_EQ(L().save.waiterOne, (std::vector<bool>{false, false}));
    EXPECT_EQ(L().save.waiterTwo, (std::vector<bool>{false, false}));
}

TEST_F(MainLayout, EachShopHasItsFurnitureAndNodes) {
    for (ShopKind kind : {ShopKind::Hospital, ShopKind::Bathe}) {
        const Shop& shop = ShopOf(kind);
        SCOPED_TRACE(layout::names::ShopName(kind));
        EXPECT_EQ(shop.stations.size(), 2u);
        EXPECT_EQ(shop.moneyTable.slots.size(), 8u);
        EXPECT_GE(shop.spawnPoints.size(), 2u);
        ASSERT_EQ(shop.waitingSpots.size(), 4u);
        EXPECT_EQ(std::count_if(shop.waitingSpots.begin(), shop.waitingSpots.end(),
                                [](const layout::WaitingSpot& w) { return w.seat.has_value(); }),
                  3);
        EXPECT_FALSE(shop.waitingSpots[3].seat) << "the overflow spot has no seat";
        EXPECT_EQ(shop.hangOutSpots.size(), 3u);
        EXPECT_EQ(shop.waiters.size(), 2u);
    }
}

TEST_F(MainLayout, HoldsTheSharedSceneData) {
    EXPECT_NEAR(L().keeper.serveRadius, 2.5f, 0.3f);
    EXPECT_EQ(L().blindBoxes.size(), 1u);
    EXPECT_GE(L().customerTemplates.size(), 6u);  // three per shop, from one shared list
    EXPECT_EQ(L().gameManager.animals.size(), L().customerTemplates.size());
    EXPECT_GT(L().gameManager.customerHeight, 0);
    auto doors = L().world.doors;
    EXPECT_TRUE(std::any_of(doors.begin(), doors.end(),
                            [](const layout::Door& d) { return d.name == "DoorMiddle"; }));
    EXPECT_EQ(L().dataManager.dailyGoals, (std::array<int, 4>{1, 50, 1, 5}));
}

TEST(LayoutNames, GiveStablePaths) {
    using namespace layout::names;
    EXPECT_EQ(CounterPath(ShopKind::Hospital, 0, 1), "Hospital/Area0/Counter1");
    EXPECT_EQ(AreaPath(ShopKind::Bathe, 2), "Bathe/Area2");
    EXPECT_EQ(ShopContentPath(ShopKind::Bathe, StationName(layout::Commodity::Bath)),
              "Bathe/Mode/StationBATH");
    EXPECT_EQ(CounterTag(ShopKind::Bathe), "Pot");
}

// ---- Broken layouts: the real file with one thing changed, and the one message it gives ----

struct BrokenCase {
    const char* name;
    const char* patch;  // a JSON Patch applied to assets/layout/main.json
    const char* error;  // the whole message, after "main.json: "
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

const BrokenCase kBrokenCases[] = {
    {"UnknownField",
     R"([{"op": "add", "path": "/shops/1/areas/2/counters/0/prise", "value": 700}])",
     R"(shops[1].areas[2].counters[0]: unknown field "prise" (did you mean "price"?))"},
    {"MissingField", R"([{"op": "remove", "path": "/shops/0/areas/1/price"}])",
     R"(shops[0].areas[1]: missing field "price")"},
    {"WrongType", R"([{"op": "replace", "path": "/shops/0/areas/1/price", "value": "100"}])",
     "shops[0].areas[1].price: expected a whole number"},
    {"UnknownState", R"([{"op": "replace", "path": "/shops/1/state", "value": "Shown"}])",
     R"(shops[1].state: "Shown" is not one of NotShow, NeedGold, Show)"},
    {"MissingAreaReference",
     R"([{"op": "replace", "path": "/shops/0/areas/2/nextAreas/0", "value": 7}])",
     "shops[0].areas[2].nextAreas[0]: no area with id 7 in shops[0]"},
    {"MissingModelReference",
     R"([{"op": "replace", "path": "/shops/1/stations/0/model", "value": "StationBth"}])",
     R"(shops[1].stations[0].model: no model named "StationBth")"},
    {"MissingTemplateReference",
     R"([{"op": "add", "path": "/gameManager/animals/-", "value": "Unicorn"}])",
     R"(gameManager.animals[6]: no customer template named "Unicorn")"},
    {"MissingDoorReference",
     R"([{"op": "replace", "path": "/world/walls/3/openings/0", "value": "DoorMidle"}])",
     R"(world.walls[3].openings[0]: no door named "DoorMidle")"},
    {"AmbiguousDoorName",
     R"([{"op": "replace", "path": "/world/doors/2/name", "value": "DoorHospital"}])",
     R"(world.doors[2]: name "DoorHospital" is used twice (also world.doors[1]))"},
    {"DuplicateAreaId", R"([{"op": "replace", "path": "/shops/0/areas/3/id", "value": 2}])",
     "shops[0].areas[3]: id 2 is used twice (also shops[0].areas[2])"},
    {"DuplicateShopPriceIndex",
     R"([{"op": "replace", "path": "/shops/1/areas/0/index", "value": 6}])",
     "shops[1].areas[0].index: shopPrice index 6 is used twice (also shops[0].areas[4])"},
    {"AreaIdOutOfRange", R"([{"op": "replace", "path": "/shops/0/areas/4/id", "value": 5}])",
     "shops[0].areas[4]: id 5 is outside 0..4 (area 4 is the last of its shop)"},
    {"CounterIdOutsideItsArray",
     R"([{"op": "replace", "path": "/shops/1/areas/3/counters/0/id", "value": 6}])",
     "shops[1].areas[3].counters[0]: id 6 is outside save.counterTwo, which has 6 entries"},
    {"SavedArrayTooShort", R"([{"op": "remove", "path": "/save/counterTwo/5"}])",
     "shops[1].areas[3].counters[0]: id 5 is outside save.counterTwo, which has 5 entries"},
    {"WaiterArrayTooShort", R"([{"op": "remove", "path": "/save/waiterOne/1"}])",
     "shops[0].waiters[1]: id 1 is outside save.waiterOne, which has 1 entry"},
    {"CountersTooClose",
     R"([{"op": "replace", "path": "/shops/0/areas/0/counters/1/position", "value": [-8, 10.5]}])",
     "shops[0].areas[0].counters[1]: stands only 2 from shops[0].areas[0].counters[0] "
     "(counters stand at least 3 apart)"},
    {"OffTheFloor", R"([{"op": "replace", "path": "/keeper/position", "value": [40, 0]}])",
     "keeper.position: (40, 0) is not on the floor"},
    {"OutsideItsShop", R"([{"op": "replace", "path": "/shops/0/hangOutSpots/2", "value": [3, 5]}])",
     "shops[0].hangOutSpots[2]: (3, 5) lies outside the Hospital's bounds"},
    {"SavedStateDisagrees", R"([{"op": "replace", "path": "/save/areaOne/1", "value": 2}])",
     "save.areaOne[1]: 2 (Show), but shops[0].areas[1] starts NeedGold"},
    {"OfferNotSaved", R"([{"op": "replace", "path": "/shops/1/areas/1/nextAreas", "value": []}])",
     "shops[1].areas[1].nextAreas: must be [2]: an unlock saves the area with the next id as "
     "offered"},
    {"StationInTheWrongShop",
     R"([{"op": "replace", "path": "/shops/0/stations/0/commodity", "value": "BATH"}])",
     "shops[0].stations[0]: a BATH station does not belong in the Hospital"},
    {"JointUnderAnUnlistedJoint",
     R"([{"op": "replace", "path": "/models/0/joints/1/path", "value": "Torso/LeftArm"}])",
     R"(models[0].joints[1]: "Torso/LeftArm" hangs under "Torso", which is not a joint listed )"
     "before it"},
    {"JointListedTwice",
     R"([{"op": "replace", "path": "/models/0/joints/2/path", "value": "Body/LeftArm"}])",
     R"(models[0].joints[2]: joint "Body/LeftArm" is listed twice)"},
    {"JointWithAnEmptyName",
     R"([{"op": "replace", "path": "/models/0/joints/1/path", "value": "Body//LeftArm"}])",
     R"(models[0].joints[1].path: "Body//LeftArm" has an empty name in it)"},
    {"PartOnAMissingJoint",
     R"([{"op": "replace", "path": "/models/0/parts/0/joint", "value": "LeftLg"}])",
     R"(models[0].parts[0]: no joint "LeftLg" in this model)"},
    {"JointInARigidModel",
     R"([{"op": "add", "path": "/customerTemplates/0/parts/0/joint", "value": "Body"}])",
     R"(customerTemplates[0].parts[0]: no joint "Body" (this model has no joints))"},
    {"StackHeightDisagreesWithModel",
     R"([{"op": "replace", "path": "/gameManager/commodityHeight/1", "value": 0.4}])",
     R"(gameManager.commodityHeight[1]: 0.4, but model "Potion" stands 0.56 tall, so stacked )"
     "commodities would overlap or float"},
    {"ShopIdDoesNotMatchItsKind", R"([{"op": "replace", "path": "/shops/1/id", "value": 0}])",
     "shops[1]: a Bathe shop has id 1, not 0"},
    // Past the float range: the trigger would become infinitely large.
    {"TriggerSizeBeyondAFloat",
     R"([{"op": "replace", "path": "/world/doors/0/trigger/size/1", "value": 1e39}])",
     "world.doors[0].trigger.size[1]: number out of range (a float holds at most 3.4e38)"},
    {"NegativeNumberBeyondAFloat",
     R"([{"op": "replace", "path": "/keeper/position/0", "value": -1e300}])",
     "keeper.position[0]: number out of range (a float holds at most 3.4e38)"},
};

class BrokenLayout : public testing::TestWithParam<BrokenCase> {
  protected:
    // Read as the game reads it: the layout file may hold // comments.
    static void SetUpTestSuite() {
        base_ = Json::parse(ReadText(MainLayoutPath()), nullptr, /*allow_exceptions=*/true,
                            /*ignore_comments=*/true);
    }
    static inline Json base_;
};

TEST_P(BrokenLayout, GivesOneClearErrorAndNoLayout) {
    const BrokenCase& c = GetParam();
    Json broken = base_.patch(Json::parse(c.patch));
    std::string error;
    std::optional<Layout> result = ParseLayout(broken.dump(), "main.json", &error);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(error, std::string("main.json: ") + c.error);
}

INSTANTIATE_TEST_SUITE_P(Layout, BrokenLayout, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Broken text ----

struct BrokenText {
    const char* name;
    std::string text;
    const char* error;
};

const BrokenText kBrokenTexts[] = {
    {"NotAnObject", "[]", "x.json: expected an object"},
    {"MissingSection", R"({"version": 1})", R"(x.json: missing field "world")"},
    {"UnknownTopLevelField", R"({"version": 1, "wrld": {}})",
     R"(x.json: unknown field "wrld" (did you mean "world"?))"},
    {"DuplicateFieldInAList", R"({"shops": [{}, {"id": 1, "id": 2}]})",
     R"(x.json: shops[1]: field "id" appears twice)"},
    // Brackets inside strings and comments do not count.
    {"TooDeepOnItsLine", "{\"a\": \"[[[[\", // [[[[\n\"b\": " + std::string(64, '[') + "}",
     "x.json: line 2: nested deeper than 64 levels"},
};

void PrintTo(const BrokenText& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLayoutText : public testing::TestWithParam<BrokenText> {};

TEST_P(BrokenLayoutText, GivesOneClearError) {
    std::string error;
    EXPECT_FALSE(ParseLayout(GetParam().text, "x.json", &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Layout, BrokenLayoutText, testing::ValuesIn(kBrokenTexts),
                         [](const testing::TestParamInfo<BrokenText>& info) {
                             return std::string(info.param.name);
                         });

// ---- Broken files: the message names the file as it was asked for ----

TEST(BrokenLayoutFile, NamesTheFileAndTheProblem) {
    struct FileCase {
        const char* file;
        const char* error;
    } cases[] = {
        {"duplicate_field.json", R"(world: field "floors" appears twice)"},
        {"future_version.json", "version: this game reads version 1, not 2"},
        {"no_such_file.json", "cannot open the layout file"},
    };
    for (const FileCase& c : cases) {
        std::string path = RepoPath(std::string("tests/data/layouts/") + c.file).string();
        std::string error;
        EXPECT_FALSE(LoadLayout(path, &error)) << c.file;
        EXPECT_EQ(error, path + ": " + c.error);
    }
}

TEST(BrokenLayoutFile, SyntaxErrorGivesItsLine) {
    std::string path = RepoPath("tests/data/layouts/trailing_comma.json").string();
    std::string error;
    EXPECT_FALSE(LoadLayout(path, &error));
    EXPECT_EQ(error.rfind(path + ": parse error at line 6", 0), 0u) << error;
}

TEST(BrokenLayoutText, NestingTensOfThousandsDeepIsRefusedWithItsLine) {
    // Parsed and copied as a tree, this ran the stack out.
    std::string text = ReadText(MainLayoutPath());
    size_t firstLineEnd = text.find('\n');
    text.insert(firstLineEnd + 1,
                "\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ",\n");
    std::string error;
    EXPECT_FALSE(ParseLayout(text, "main.json", &error));
    EXPECT_EQ(error, "main.json: line 2: nested deeper than 64 levels");
}

TEST(LayoutText, AcceptsComments) {
    // Tuning notes may stay in the file; a comment never hides a check.
    std::string error;
    EXPECT_FALSE(ParseLayout("// tuned by play\n{\"version\": 1 /* v1 */}", "x.json", &error));
    EXPECT_EQ(error, R"(x.json: missing field "world")");
}

}  // namespace
