/*
 * Checks that the layout loader accepts the game's real layout and answers each broken one with
 * one exact error message. Broken input comes as JSON patches on the parsed main.json, as short
 * texts written out here, and as files on disk. Texts go through ParseLayout together with a name
 * for the messages, files through LoadLayout with their path; on failure both give a result that
 * tests false and an error string that begins with that name. The patched cases share one parsed
 * main.json, read before the first of them runs, and point into it by index, so moving entries in
 * that file can break them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/scenes/LayoutLoader.h"
#include "game/scenes/LayoutNames.h"
#include "tests/support/SourceTree.h"

using layout::Layout;
using layout::ShopKind;
using Json = nlohmann::ordered_json;

namespace {

std::filesystem::path RepoPath(const std::string& relative) {
    return testsupport::SourceRoot() / relative;
}

std::string MainLayoutPath() {
    return RepoPath("assets/layout/main.json").string();
}

// Reads the whole file through its stream buffer, line breaks included. A file that cannot be
// opened gives an empty string rather than an error here; parsing that string as JSON then throws.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game's own layout passes every rule; what it holds is the designers' choice. The rules
// themselves are tested one by one below, each by breaking the real file in one place.
TEST(MainLayout, LoadsAndPassesEveryRule) {
    std::string error;
    // The error text is streamed into the failure, so a layout that breaks a rule shows which rule
    // and where.
    EXPECT_TRUE(LoadLayout(MainLayoutPath(), &error)) << error;
}

TEST(LayoutNames, GiveStablePaths) {
    using namespace layout::names;
    // The two numbers are the area and the counter within it, in that order, and both go into the
    // path as they are, counted from zero. MainSceneTest looks up nodes by paths of this form, so
    // a change here means changing those lookups too.
    EXPECT_EQ(CounterPath(ShopKind::Hospital, 0, 1), "Hospital/Area0/Counter1");
    EXPECT_EQ(AreaPath(ShopKind::Bathe, 2), "Bathe/Area2");
    EXPECT_EQ(ShopContentPath(ShopKind::Bathe, StationName(layout::Commodity::Bath)),
              "Bathe/Mode/StationBATH");
    EXPECT_EQ(CounterTag(ShopKind::Bathe), "Pot");
}

// ---- Broken layouts: the real file with one thing changed, and the one message it gives ----

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // A list of operations run in order. Numbers in a path are zero-based indexes, and a path
    // ending in "/-" appends to the array.
    const char* patch;  // a JSON Patch applied to assets/layout/main.json
    // Compared for equality, not searched for, so a reworded message in the loader needs the same
    // edit here.
    const char* error;  // the whole message, after "main.json: "
};

// GoogleTest finds this by argument lookup, which is why it sits in the same namespace as the
// type. Without it a failing case would be shown as the raw bytes of its pointers.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// A case also pins what the real file holds: Unicorn, appended to gameManager.animals, is reported
// at index 6 because six names come before it. Removing entry 7 of save.counterTwo leaves 7
// entries, good for ids 0 to 6, so the counter with id 7 is the one named. OneSpawnPoint removes
// entry 2 before entry 1, because the operations run in order and removing 1 first would shift the
// later entry down to its place. Where one change upsets more than one rule, the row expects the
// single message that is reported.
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
    {"MissingOfferedArea", R"([{"op": "replace", "path": "/shops/1/offers/0", "value": 5}])",
     "shops[1].offers[0]: no area with id 5 in shops[1]"},
    {"OfferedAreaAlreadyOffered",
     R"([{"op": "replace", "path": "/shops/1/areas/0/state", "value": "NeedGold"}])",
     "shops[1].offers[0]: area 0 starts NeedGold; an area the shop offers starts NotShow"},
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
     R"([{"op": "replace", "path": "/shops/1/areas/3/counters/0/id", "value": 8}])",
     "shops[1].areas[3].counters[0]: id 8 is outside save.counterTwo, which has 8 entries"},
    {"SavedArrayTooShort", R"([{"op": "remove", "path": "/save/counterTwo/7"}])",
     "shops[1].areas[4].counters[0]: id 7 is outside save.counterTwo, which has 7 entries"},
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
    {"NoCounterToServeOnAtTheStart",
     R"([{"op": "replace", "path": "/shops/0/areas/0/counters/0/state", "value": "NeedGold"}])",
     "shops: no counter starts Show in an unlocked area of an unlocked shop, so no customer "
     "could ever be served and no gold earned"},
    {"AreaWithoutCounters",
     R"([{"op": "replace", "path": "/shops/1/areas/1/counters", "value": []}])",
     "shops[1].areas[1].counters: area 1 holds no counters, so its offer of area 2 would never "
     "be saved"},
    {"LastAreaWithoutCounters",
     R"([{"op": "replace", "path": "/shops/0/areas/4/counters", "value": []}])",
     "shops[0].areas[4].counters: area 4 holds no counters: buying it would add nothing that "
     "earns"},
    {"NoStationForANeed", R"([{"op": "remove", "path": "/shops/1/stations/1"}])",
     "shops: no TAKEABATH station"},
    {"NoOverflowWaitingSpot", R"([{"op": "remove", "path": "/shops/0/waitingSpots/3"}])",
     "shops[0].waitingSpots: expected 4 waiting spots (three with seats, then the overflow "
     "spot), found 3"},
    {"OneSpawnPoint",
     R"([{"op": "remove", "path": "/shops/0/spawnPoints/2"},
         {"op": "remove", "path": "/shops/0/spawnPoints/1"}])",
     "shops[0].spawnPoints: a shop needs at least two spawn points"},
    {"PriceSlotOutsideTheSavedPrices", R"([{"op": "remove", "path": "/save/shopPrice/27"}])",
     "shops[1].areas[4].counters[0].index: index 27 is outside save.shopPrice, which has 27 "
     "entries"},
    {"MissionGoalChanged",
     R"([{"op": "replace", "path": "/dataManager/dailyGoals/1", "value": 40}])",
     "dataManager.dailyGoals: must be [1, 50, 1, 5], the thresholds at which the mission marker "
     "lights"},
};

// Holds the parsed real layout for the whole suite, so the file is read once and not again for
// each row of the table.
class BrokenLayout : public testing::TestWithParam<BrokenCase> {
  protected:
    // Read as the game reads it: the layout file may hold // comments.
    static void SetUpTestSuite() {
        // The null argument is the unused parser callback. With exceptions allowed, a syntax error
        // in main.json throws here and fails the suite at its setup, instead of leaving a
        // discarded value for the cases to patch.
        base_ = Json::parse(ReadText(MainLayoutPath()), nullptr, /*allow_exceptions=*/true,
                            /*ignore_comments=*/true);
    }
    // Must stay unchanged between cases, or one broken case would leak into the next. The test
    // keeps to this by patching into a copy.
    static inline Json base_;
};

TEST_P(BrokenLayout, GivesOneClearErrorAndNoLayout) {
    const BrokenCase& c = GetParam();
    // patch() leaves base_ alone and returns the changed copy. It throws when an operation removes
    // or replaces something that is not there, so a case whose path no longer fits main.json fails
    // loudly instead of testing an unbroken layout.
    Json broken = base_.patch(Json::parse(c.patch));
    std::string error;
    // The patched tree is turned back into text so that the case goes through the parser as well
    // as the rules. dump() without an indent writes one line and no comments, so line numbers of
    // the real file mean nothing here; the expected messages name a place by its path instead. The
    // second argument is only the name that the message starts with.
    std::optional<Layout> result = ParseLayout(broken.dump(), "main.json", &error);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(error, std::string("main.json: ") + c.error);
}

// The function at the end names each test after its row, giving for instance
// Layout/BrokenLayout.GivesOneClearErrorAndNoLayout/UnknownField, which can be used as a filter to
// run that row alone.
INSTANTIATE_TEST_SUITE_P(Layout, BrokenLayout, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Broken text ----

struct BrokenText {
    const char* name;
    // A std::string and not a literal pointer, because one row joins its text together from a run
    // of 64 brackets.
    std::string text;
    // Holds the whole message with its "x.json: " start, unlike the error in BrokenCase, which
    // leaves the file name out.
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

// Carries no state. Its tests are listed under Layout/BrokenLayoutText, apart from the plain TEST
// further down that uses the same suite name without this fixture.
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
    // The file is relative to tests/data/layouts, and the error leaves out the path that the loop
    // puts in front. The last row depends on no_such_file.json staying absent from that folder.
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
        // The prefix is the full path handed to LoadLayout, not just the file's last name.
        EXPECT_EQ(error, path + ": " + c.error);
    }
}

TEST(BrokenLayoutFile, SyntaxErrorGivesItsLine) {
    std::string path = RepoPath("tests/data/layouts/trailing_comma.json").string();
    std::string error;
    EXPECT_FALSE(LoadLayout(path, &error));
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test. The column and the parser's own wording after the line number are left free to differ.
    EXPECT_EQ(error.rfind(path + ": parse error at line 6", 0), 0u) << error;
}

TEST(BrokenLayoutText, NestingTensOfThousandsDeepIsRefusedWithItsLine) {
    // Parsed and copied as a tree, this ran the stack out.
    std::string text = ReadText(MainLayoutPath());
    size_t firstLineEnd = text.find('\n');
    text.insert(firstLineEnd + 1,
                "\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ",\n");
    std::string error;
    // The brackets are balanced, 100000 each way, so depth is the only thing wrong with the
    // inserted field. The refusal has to come from the limit of 64, before anything recurses
    // through the whole nest.
    EXPECT_FALSE(ParseLayout(text, "main.json", &error));
    EXPECT_EQ(error, "main.json: line 2: nested deeper than 64 levels");
}

TEST(LayoutText, AcceptsComments) {
    // Tuning notes may stay in the file; a comment never hides a check.
    std::string error;
    // Holds one comment of each style. Getting as far as the missing "world" shows that both were
    // skipped and that version was read; a parser that refused comments would give a parse error
    // instead.
    EXPECT_FALSE(ParseLayout("// tuned by play\n{\"version\": 1 /* v1 */}", "x.json", &error));
    EXPECT_EQ(error, R"(x.json: missing field "world")");
}

}  // namespace
