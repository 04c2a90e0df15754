/*
 * Two fixtures drive the same AudioManager. AudioManagerTest runs it with no players, so the tests
 * read the manager's own record of played names, volumes and music position.
 * AudioManagerOutputTest first installs a real music and sound player through the static
 * UseOutput, then checks that the manager's state reaches them. In both, a test writes its
 * preferences before it calls Start(), which builds a scene with one manager and returns the
 * static instance. Teardown runs the other way: the scene goes first, then the installed output,
 * then the players and their device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"
#include "game/presentation/AudioManager.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TestStorage.h"

using namespace engine;

namespace {

// An AudioManager in a scene of its own, on the preferences of a fresh data directory.
class AudioManagerTest : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    // The clock is static, so each test starts it afresh instead of going on from the time the
    // last test reached.
    void SetUp() override { Time::Reset(); }
    // The scene is destroyed while the installed players still exist. Clearing the static output
    // afterwards keeps the next test's manager from being given players that are gone.
    void TearDown() override {
        scenes.reset();
        AudioManager::UseOutput(nullptr, nullptr);
    }
    // Builds a new scene manager, loads "Main" and runs one frame of zero length, so the test sees
    // a running manager with no time passed. The new SceneManager is made before the assignment
    // frees an old one, so a test that starts more than once resets `scenes` in between.
    AudioManager* Start() {
        scenes = std::make_unique<SceneManager>();
        scenes->RegisterScene(
            "Main", [](Scene& s) { s.CreateObject("Audio")->AddComponent<AudioManager>(); });
        scenes->LoadScene("Main");
        scenes->Frame(0);
        return AudioManager::Instance();
    }

    std::unique_ptr<SceneManager> scenes;
};

TEST_F(AudioManagerTest, HeadlessItRecordsTheEffectsInOrderAndStartsTheMusic) {
    AudioManager* audio = Start();
    ASSERT_NE(audio, nullptr);
    // No output was installed, so there is no player to ask: the playing state and the clip name
    // below come from the manager itself.
    EXPECT_EQ(audio->MusicPlayer, nullptr);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_EQ(audio->CurrentMusic(), "Theme");
    audio->PlaySound("Stack");
    audio->PlaySound("GetEnergy");
    audio->PlaySound("Stack");
    EXPECT_EQ(audio->TakePlayedSounds(), (std::vector<std::string>{"Stack", "GetEnergy", "Stack"}));
    EXPECT_TRUE(audio->TakePlayedSounds().empty());
}

TEST_F(AudioManagerTest, ThePlayedListKeepsOnlyTheNewestNames) {
    AudioManager* audio = Start();
    // Ten plays more than the list keeps. The last index is kPlayedKept + 9, which is odd while
    // kPlayedKept is even, and so the newest name is "Drift".
    for (size_t i = 0; i < AudioManager::kPlayedKept + 10; ++i)
        audio->PlaySound(i % 2 ? "Drift" : "Click");
    std::vector<std::string> played = audio->TakePlayedSounds();
    ASSERT_EQ(played.size(), AudioManager::kPlayedKept);
    EXPECT_EQ(played.back(), "Drift");
}

// The kept names wrap around as play goes on: still the newest, oldest first, and taking them
// starts the list afresh.
TEST_F(AudioManagerTest, ThePlayedListKeepsItsOrderAcrossManyRoundsAndStartsAfreshWhenTaken) {
    AudioManager* audio = Start();
    // Three full rounds and 17 more, so that the oldest kept name need not sit where the list
    // began. If 64 names were kept, total would be 209 and the list would hold "Sound 145" to
    // "Sound 208".
    const size_t total = 3 * AudioManager::kPlayedKept + 17;
    for (size_t i = 0; i < total; ++i) audio->PlaySound("Sound " + std::to_string(i));
    std::vector<std::string> played = audio->TakePlayedSounds();
    ASSERT_EQ(played.size(), AudioManager::kPlayedKept);
    for (size_t k = 0; k < played.size(); ++k)
        EXPECT_EQ(played[k], "Sound " + std::to_string(total - AudioManager::kPlayedKept + k));
    // Two names after a full list was taken: a start position or a count left over from the
    // earlier rounds would show up as old names or a wrong order.
    audio->PlaySound("Click");
    audio->PlaySound("Drift");
    EXPECT_EQ(audio->TakePlayedSounds(), (std::vector<std::string>{"Click", "Drift"}));
    EXPECT_TRUE(audio->TakePlayedSounds().empty());
}

TEST_F(AudioManagerTest, TryPlaySoundReachesTheSceneManagerAndIsSilentWithoutOne) {
    // Proves that the last test's manager cleared the static instance; otherwise the call below
    // would not test the case without a manager.
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::TryPlaySound("Click");  // nothing to play on, and nothing breaks
    AudioManager* audio = Start();
    AudioManager::TryPlaySound("Unlock");
    EXPECT_EQ(audio->TakePlayedSounds(), (std::vector<std::string>{"Unlock"}));
}

TEST_F(AudioManagerTest, TheStoredSettingsSetTheStartVolumes) {
    struct Case {
        // nullopt means that the key is not stored at all, which is a different case from a stored
        // 0.
        std::optional<int> music, sound;
        float musicVolume, soundVolume;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.5f, 1},  // first launch: both on
        {1, 1, 0.5f, 1},
        {0, 1, 0, 1},
        {1, 0, 0.5f, 0},
        {0, 0, 0, 0},
        {7, 3, 0.5f, 1},  // anything but 0 is on
    };
    for (const Case& c : cases) {
        // The rounds share one preferences store, so both keys are removed first and no case
        // depends on what the one before it wrote.
        Storage::Prefs().DeleteKey(Key::Music);
        Storage::Prefs().DeleteKey(Key::Sound);
        if (c.music) Storage::Prefs().SetInt(Key::Music, *c.music);
        if (c.sound) Storage::Prefs().SetInt(Key::Sound, *c.sound);
        // The manager takes its volumes from the preferences as it starts, so they are written
        // before this. With {1, 0} the music gets 0.5 and the effects 0.
        AudioManager* audio = Start();
        EXPECT_FLOAT_EQ(audio->MusicVolume(), c.musicVolume) << c.music.value_or(-1);
        EXPECT_FLOAT_EQ(audio->SoundVolume(), c.soundVolume) << c.sound.value_or(-1);
        // Ends this round's manager before the next Start() makes another, so that two never exist
        // at once.
        scenes.reset();
    }
}

TEST_F(AudioManagerTest, StoppedMusicRemembersThePositionItIsGiven) {
    AudioManager* audio = Start();
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_DOUBLE_EQ(audio->MusicPosition(), 0);
    // Set while stopped, with no player to hold it: the manager has to keep 12.5 itself and take
    // it up again on resuming. No frame runs in between, so the position is compared without any
    // playing time added.
    audio->SetMusicPosition(12.5);
    audio->ResumeMusic();
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_DOUBLE_EQ(audio->MusicPosition(), 12.5);
}

// The real players on SDL's dummy audio driver, which mixes with no sound card.
class AudioManagerOutputTest : public AudioManagerTest {
  protected:
    // SDL reads the driver's name when its audio starts, so the variable is set before the device
    // opens. The players are installed before the test calls Start(), as the manager is created
    // there. A device that fails to open ends the setup, and the test body is not run.
    void SetUp() override {
        AudioManagerTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(device.Open());
        music = std::make_unique<MusicPlayer>(device, testsupport::SourceAssets());
        sound = std::make_unique<SoundPlayer>(device, testsupport::SourceAssets());
        AudioManager::UseOutput(music.get(), sound.get());
    }
    // The base teardown destroys the scene and clears the output pointers while the players are
    // still alive. The players go next, and the device they were built on is closed last.
    void TearDown() override {
        AudioManagerTest::TearDown();
        sound.reset();
        music.reset();
        device.Close();
    }

    // Declared before the players, so it is destroyed after them even if the teardown did not get
    // that far.
    AudioDevice device;
    std::unique_ptr<MusicPlayer> music;
    std::unique_ptr<SoundPlayer> sound;
};

TEST_F(AudioManagerOutputTest, EveryEffectNameLoadsItsClip) {
    AudioManager* audio = Start();
    ASSERT_EQ(audio->SoundPlayer, sound.get());
    for (const char* name :
         {"Click", "Energy", "LotCoin", "GetEnergy", "Stack", "Unlock", "Drift", "startTheGame"})
        EXPECT_TRUE(sound->Load(std::string("Sound/") + name)) << name;
}

TEST_F(AudioManagerOutputTest, TheSceneMusicLoopsAtHalfVolumeAndEffectsOverlap) {
    AudioManager* audio = Start();
    EXPECT_TRUE(music->IsPlaying());
    // The manager calls the track "Theme"; the player is given the asset path with its folder.
    EXPECT_EQ(music->Clip(), "Music/Theme");
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);

    audio->PlaySound("LotCoin");
    audio->PlaySound("Energy");  // the same frame
    // Both clips count as playing, so the second effect neither replaces the first nor waits for
    // it.
    EXPECT_EQ(sound->PlayingCount(), 2);
    sound->StopAll();
}

TEST_F(AudioManagerOutputTest, MutedSettingsReachThePlayers) {
    Storage::Prefs().SetInt(Key::Music, 0);
    Storage::Prefs().SetInt(Key::Sound, 0);
    AudioManager* audio = Start();
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    EXPECT_TRUE(music->IsPlaying()) << "muted music still runs, so switching it on is heard";
    EXPECT_FLOAT_EQ(sound->Volume(), 0);
    // The volume set here is passed on as it is: 1 reaches the player as 1, not scaled by the 0.5
    // the music starts with.
    audio->SetMusicVolume(1);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
}

TEST_F(AudioManagerOutputTest, AMissingClipIsOneLineAndNoCrash) {
    AudioManager* audio = Start();
    // Capturing begins after the start, so only lines from the two plays are counted. The second
    // play of the same missing clip must add none.
    engine::LogCapture log;
    audio->PlaySound("NoSuchClip");
    audio->PlaySound("NoSuchClip");
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(log.Count("NoSuchClip"), 1) << log.Text();
}

}  // namespace
