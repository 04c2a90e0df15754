// Runs every checked-in fuzzing input, the corpora and the crashes once found, through its
// target: an input that crashed a target stays a test after its fault is mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/SourceTree.h"

namespace {

class FuzzInputs : public testing::TestWithParam<std::string> {};

TEST_P(FuzzInputs, EveryCheckedInInputRunsThrough) {
    const std::filesystem::path fuzz = testsupport::SourceRoot() / "tests" / "fuzz";
    fuzz::Target target = fuzz::ByName(GetParam());
    ASSERT_NE(target, nullptr);
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        std::filesystem::path folder = fuzz / kind / GetParam();
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SCOPED_TRACE(entry.path().string());
            target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no corpus for " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzInputs,
                         testing::Values("layout", "stores", "script", "commandline", "po"),
                         [](const auto& info) { return info.param; });

}  // namespace
