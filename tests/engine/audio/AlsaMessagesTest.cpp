#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "tests/support/TempDirectory.h"

namespace {

// Everything written to file descriptor 2 while it lives, alsa-lib's own prints included.
class StderrFile {
  public:
    explicit StderrFile(const std::string& path) {
        std::fflush(stderr);
        saved_ = dup(2);
        FILE* file = std::fopen(path.c_str(), "w");
        dup2(fileno(file), 2);
        std::fclose(file);
        path_ = path;
    }
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    int saved_ = -1;
    std::string path_;
};

// Without a sound card, SDL's ALSA driver used to let alsa-lib print about ten lines of its own
// ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'") before our one line.
TEST(AlsaMessages, OpeningWithoutASoundCardSaysOnlyOurOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    testsupport::TempDirectory dir;
    std::string err;
    bool opened = false;
    engine::LogCapture log;
    {
        StderrFile capture((dir.Path() / "stderr.txt").string());
        engine::AudioDevice device;
        opened = device.Open();
        device.Close();
        err = capture.Finish();
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    if (opened)
        GTEST_SKIP() << "this machine has a sound card: there was nothing to complain about";
    EXPECT_EQ(log.Count("Audio: "), 1) << log.Text();
    EXPECT_EQ(log.Count("playing silently"), 1);
}

}  // namespace
