/*
 * Feeds command lines to the window options parser and checks the size and fullscreen flag that
 * come out. The parameterized cases cover good and bad arguments, and a separate test counts the
 * message for a bad size. Whatever is wrong with a size, both dimensions fall back to 540 x 960
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WindowOptions.h"

using namespace engine;

namespace {

struct ArgsCase {
    std::vector<std::string> args;
    int width, height;
    bool fullscreen;
};

void PrintTo(const ArgsCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class WindowOptionsArgs : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(WindowOptionsArgs, ReadSizeAndFullscreenAndKeepDefaultsOnBadInput) {
    const ArgsCase& c = GetParam();
    // The first entry stands for the program name, so the case's own arguments start at index 1.
    // The pointers added next borrow from the strings in the case, which outlive the call.
    std::vector<const char*> argv{"critter-clinic"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    engine::LogCapture log;
    WindowOptions options = WindowOptions::FromArgs(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
}

// The separator may be x or X, and an argument unknown to the options is passed over. Zero, a
// missing half, trailing letters, an excessive width and a missing value all keep the defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowOptionsArgs,
    ::testing::Values(ArgsCase{{}, 540, 960, false},
                      ArgsCase{{"--window", "1080x1920"}, 1080, 1920, false},
                      ArgsCase{
                          {"--headless", "--window", "720X1280", "--fullscreen"}, 720, 1280, true},
                      ArgsCase{{"--fullscreen"}, 540, 960, true},
                      ArgsCase{{"--window", "0x960"}, 540, 960, false},
                      ArgsCase{{"--window", "540x"}, 540, 960, false},
                      ArgsCase{{"--window", "big"}, 540, 960, false},
                      ArgsCase{{"--window", "540x960px"}, 540, 960, false},
                      ArgsCase{{"--window", "99999x960"}, 540, 960, false},
                      ArgsCase{{"--window"}, 540, 960, false}));

TEST(WindowOptionsArgs, SaysOnceWhatIsWrongWithABadSize) {
    const char* argv[] = {"critter-clinic", "--window", "wide"};
    engine::LogCapture log;
    WindowOptions::FromArgs(3, argv);
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    // The message must name the size used instead, not just the bad text.
    EXPECT_EQ(log.Count("540x960"), 1) << log.Text();
}

}  // namespace
