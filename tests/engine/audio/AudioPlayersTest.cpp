#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

// Every effect the game plays by name.
const char* const kEffects[] = {"Click", "Energy", "LotCoin", "GetEnergy",
                                "Stack", "Unlock", "Drift",   "startTheGame"};

// A real mixer on SDL's dummy driver: it mixes as a sound card would, with no sound card.
class AudioPlayers : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(device.Open());
    }

    AudioDevice device;
};

TEST_F(AudioPlayers, EveryEffectAndTheMusicLoadTheirClip) {
    SoundPlayer sounds(device, testsupport::SourceAssets());
    for (const char* name : kEffects) {
        EXPECT_TRUE(sounds.Load(std::string("Sound/") + name)) << name;
    }
    MusicPlayer music(device, testsupport::SourceAssets());
    ASSERT_TRUE(music.SetClip("Music/Theme"));
    // A loop long enough not to tire the ear, short enough to keep the download small.
    EXPECT_GE(music.Duration(), 16.0);
    EXPECT_LE(music.Duration(), 30.0);
}

TEST_F(AudioPlayers, EffectsOverlapAndABusyMixerMakesRoom) {
    SoundPlayer sounds(device, testsupport::SourceAssets());
    sounds.PlayEffect("LotCoin");
    sounds.PlayEffect("Energy");
    EXPECT_EQ(sounds.PlayingCount(), 2);  // same frame, both sounding

    for (int i = 0; i < AudioDevice::kChannels + 4; ++i) sounds.PlayEffect("Unlock");
    EXPECT_EQ(sounds.PlayingCount(), AudioDevice::kChannels);
    sounds.StopAll();
    EXPECT_EQ(sounds.PlayingCount(), 0);
}

TEST_F(AudioPlayers, AMissingClipIsOneLineOnceAndPlaysNothing) {
    SoundPlayer sounds(device, testsupport::SourceAssets());
    MusicPlayer music(device, testsupport::SourceAssets());
    engine::LogCapture log;
    sounds.PlayEffect("NoSuchClip");
    sounds.PlayEffect("NoSuchClip");
    EXPECT_FALSE(sounds.Load("Sound/NoSuchClip"));
    EXPECT_FALSE(music.PlayMusic("NoSuchTune"));
    EXPECT_FALSE(music.PlayMusic("NoSuchTune"));
    EXPECT_EQ(log.LineCount(), 2) << log.Text();
    EXPECT_EQ(log.Count("Sound/NoSuchClip"), 1);
    EXPECT_EQ(log.Count("Music/NoSuchTune"), 1);
    EXPECT_EQ(sounds.PlayingCount(), 0);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioPlayers, VolumesAreClampedToZeroAndOne) {
    SoundPlayer sounds(device, testsupport::SourceAssets());
    MusicPlayer music(device, testsupport::SourceAssets());
    sounds.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(sounds.Volume(), 0.5f);
    sounds.SetVolume(3.f);
    EXPECT_FLOAT_EQ(sounds.Volume(), 1.f);
    music.SetVolume(-1.f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.f);
}

TEST_F(AudioPlayers, MusicLoopsAndKeepsItsPositionAcrossAStop) {
    MusicPlayer music(device, testsupport::SourceAssets());
    ASSERT_TRUE(music.PlayMusic("Theme"));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());

    // Paused, the position stands still, so it can be read exactly.
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    music.SetPosition(5.0);
    EXPECT_NEAR(music.Position(), 5.0, 0.05);

    // The ads' round trip: note the position, stop, set it back, play on from there.
    const double noted = music.Position();
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_DOUBLE_EQ(music.Position(), 0.0);
    music.SetPosition(noted);
    music.Play();
    music.Pause();
    EXPECT_NEAR(music.Position(), noted, 0.5);
    music.Resume();
    EXPECT_TRUE(music.IsPlaying());
}

// No usable device: opening fails with one line, and every call still works, silently.
TEST(AudioSilentDevice, PlaysNothingAndFailsNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioDevice device;
    engine::LogCapture log;
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_TRUE(device.IsSilent());
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    SoundPlayer sounds(device, testsupport::SourceAssets());
    MusicPlayer music(device, testsupport::SourceAssets());
    for (const char* name : kEffects) {
        sounds.PlayEffect(name);
        EXPECT_TRUE(sounds.Load(std::string("Sound/") + name)) << name;
    }
    EXPECT_EQ(sounds.PlayingCount(), 0);

    // A missing clip is still reported, so a typo shows on machines without sound too.
    log.Clear();
    sounds.PlayEffect("NoSuchClip");
    EXPECT_EQ(log.LineCount(), 1) << log.Text();

    EXPECT_TRUE(music.PlayMusic("Theme"));
    EXPECT_TRUE(music.IsPlaying());
    music.SetPosition(7.5);
    EXPECT_DOUBLE_EQ(music.Position(), 7.5);
    music.Stop();
    EXPECT_DOUBLE_EQ(music.Position(), 0.0);
    EXPECT_DOUBLE_EQ(music.Duration(), 0.0);
}

}  // namespace
