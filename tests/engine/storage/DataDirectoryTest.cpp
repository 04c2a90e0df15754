/*
 * Checks how the data folder is chosen and then made. The table of cases runs the choice alone:
 * the override first, then an absolute XDG_DATA_HOME, then HOME, and an empty path if none of them
 * applies. The Prepare tests go on to create the folder on disk and look at the file paths below
 * it. Both take their variables from a map wrapped in a lookup function, so the results do not
 * depend on the environment of the test run.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>

#include "StorageTestSupport.h"

using engine::DataDirectory;
using storage_test::LineCount;
using storage_test::TempDirectory;
using storage_test::WriteBytes;

namespace {

DataDirectory::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
    // The lambda keeps its own copy of the map, so it may outlive the argument. An absent name
    // gives nullopt, a variable set to nothing gives an empty string; the cases below cover both.
    return [variables](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

struct ResolveCase {
    const char* name;
    std::string override;
    std::map<std::string, std::string> environment;
    std::string expected;
};

class DataDirectoryResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirectoryResolveTest, PicksTheFirstThatApplies) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(DataDirectory::Resolve(c.override, Environment(c.environment)),
              std::filesystem::path(c.expected));
}

// With XDG_DATA_HOME "data" and HOME "/h", the relative value is skipped and the result is
// /h/.local/share/critter-clinic. A relative override, in contrast, is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    DataDirectory, DataDirectoryResolveTest,
    testing::Values(
        ResolveCase{
            "OverrideWins", "/games/cc", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/games/cc"},
        ResolveCase{"RelativeOverrideKept", "saves", {{"HOME", "/h"}}, "saves"},
        ResolveCase{
            "XdgBeforeHome", "", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/critter-clinic"},
        ResolveCase{"HomeWhenNoXdg", "", {{"HOME", "/h"}}, "/h/.local/share/critter-clinic"},
        ResolveCase{"EmptyXdgIgnored",
                    "",
                    {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
                    "/h/.local/share/critter-clinic"},
        ResolveCase{"RelativeXdgIgnored",
                    "",
                    {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}},
                    "/h/.local/share/critter-clinic"},
        ResolveCase{"XdgWithoutHome", "", {{"XDG_DATA_HOME", "/x"}}, "/x/critter-clinic"},
        ResolveCase{"NothingSet", "", {}, ""}, ResolveCase{"EmptyHome", "", {{"HOME", ""}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectoryPrepare, CreatesTheFolderWithItsParents) {
    TempDirectory home;
    // HOME points into the temporary folder, so the folders are made there and not in the user's
    // real home.
    DataDirectory dir = DataDirectory::Prepare("", Environment({{"HOME", home.Path().string()}}));
    ASSERT_TRUE(dir.IsReady());
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/critter-clinic"));
    EXPECT_EQ(dir.SaveFile(), home / ".local/share/critter-clinic/save.db");
    EXPECT_EQ(dir.PreferencesFile(), home / ".local/share/critter-clinic/prefs.db");
    EXPECT_TRUE(DataDirectory::Prepare(dir.Path(), Environment({})).IsReady());  // already there
}

TEST(DataDirectoryPrepare, AFolderThatCannotBeMadeIsReportedOnce) {
    TempDirectory tmp;
    WriteBytes(tmp / "file", "x");
    // A regular file stands in the way, first as the folder itself and then as its parent.
    for (const std::string& bad : {(tmp / "file").string(), (tmp / "file" / "below").string()}) {
        testing::internal::CaptureStderr();
        DataDirectory dir = DataDirectory::Prepare(bad, Environment({}));
        EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1) << bad;
        EXPECT_FALSE(dir.IsReady());
        EXPECT_TRUE(dir.SaveFile().empty());
    }
    // With no override and no variables there is no path to try, which also costs exactly one
    // message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DataDirectory::Prepare("", Environment({})).IsReady());
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
}

}  // namespace
