/*
 * Drives the settings through taps on the HUD and reads back positions, sprites, volumes, stored
 * values and label texts. The tests cover the timed fly-out of the buttons, then the sound, music
 * and vibration switches, then the language dialog. A test places itself inside an animation by
 * the seconds it passes to Run. Choices go from one start to the next through the stored
 * preferences, which the restart tests check by closing the clinic and starting it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/Translations.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/engagement/DataManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Localization.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The real HUD of the test clinic with its settings, pressed as a finger would.
class SettingManagerTest : public testsupport::ClinicTest {
  protected:
    void SetUp() override {
        ClinicTest::SetUp();
        StartClinic();
        settings = SettingManager::Instance();
        ASSERT_NE(settings, nullptr);
        continueStart = settings->continueBtn->LocalPosition().y;
    }
    // The translations are global and outlive the clinic, so a test that picked Chinese could
    // otherwise leave its language to the next one.
    void TearDown() override {
        ClinicTest::TearDown();
        engine::Translations::Global().SetCurrentLanguage("English");
    }

    // Taps the HUD object at `path` (under "HUD/") and lets the frame run.
    void Tap(const std::string& path) {
        GameObject* target = Find("HUD/" + path);
        ASSERT_NE(target, nullptr) << path;
        std::string why;
        // A failed ASSERT here ends only this helper, not the test that called it; the path in the
        // message tells which tap was refused.
        ASSERT_TRUE(events.Tap(*target, &why)) << path << ": " << why;
    }
    // Looks at the whole chain of parents, so an object under a closed dialog counts as hidden,
    // and so does a path that finds nothing.
    bool Shown(const std::string& path) const {
        GameObject* object = Find("HUD/" + path);
        return object && object->ActiveInHierarchy();
    }
    const std::string& Sprite(int setImg) const { return settings->setImg[setImg]->sprite; }
    // The default of 1 reads a switch that was never stored as on, so a 0 proves that the press
    // wrote it.
    static int Stored(const char* key) { return engine::Storage::Prefs().GetInt(key, 1); }
    // The members' positions and whether each is shown, after the frame just run.
    Vector3 MemberAt(int i) const { return settings->setMember[i]->transform->LocalPosition(); }
    // Counts each member's own flag, not its parents', so 0 after a close means the members
    // themselves were switched off and not merely hidden along with "Set".
    int MembersShown() const {
        int n = 0;
        for (GameObject* m : settings->setMember) n += m->ActiveSelf();
        return n;
    }
    void OpenLanguages() {
        Tap("SetBtn");
        // The language button is one of the members that fly out, so the tap waits for the end:
        // 0.3 s for the continue button and four steps of 0.3 s make 1.5 s.
        Run(1.6f);
        Tap("Set/Language");
    }

    engine::EventSystem events;
    SettingManager* settings = nullptr;
    float continueStart = 0;  // where the scene put the continue button
};

TEST_F(SettingManagerTest, TheFlyOutSlidesTheContinueButtonUpThenBringsOutEachMemberInTurn) {
    EXPECT_FALSE(Shown("Set"));
    Tap("SetBtn");
    EXPECT_TRUE(Shown("Set"));
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_EQ(MembersShown(), 0);
    // Halfway through the button's 0.3 s slide, so it must lie strictly between its start and its
    // target. The half step also puts the later samples at 0.45, 0.75, 1.05 and 1.35 s, in the
    // middle of each member's step and away from the frames where one appears.
    Run(0.15f);
    EXPECT_GT(settings->continueBtn->LocalPosition().y, continueStart);
    EXPECT_LT(settings->continueBtn->LocalPosition().y, SettingManager::kContinueY);
    // Each 0.3 s step brings out one more member, after the button's own 0.3 s.
    for (int shown = 1; shown <= 4; ++shown) {
        Run(0.3f);
        EXPECT_EQ(MembersShown(), shown) << "at " << 0.15f + 0.3f * shown << " s";
    }
    Run(0.3f);
    EXPECT_FALSE(settings->IsFlyingOut());
    EXPECT_FLOAT_EQ(settings->continueBtn->LocalPosition().y, SettingManager::kContinueY);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(MemberAt(i).x, SettingManager::kMemberTargets[i][0], 1e-3f) << i;
        EXPECT_NEAR(MemberAt(i).y, SettingManager::kMemberTargets[i][1], 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(UIManager::Instance()->panel->color.a, UIManager::kPanelAlpha);
}

TEST_F(SettingManagerTest, ClosingMidFlyOutStopsItAndReopeningReplaysItFromTheStart) {
    // The three times stop the fly-out in different stages: 0.15 s during the button's slide, 0.5
    // s in the first member's step (0.3 to 0.6 s) and 1.0 s in the third's (0.9 to 1.2 s).
    for (float closeAt : {0.15f, 0.5f, 1.0f}) {
        SCOPED_TRACE(closeAt);
        Tap("SetBtn");
        Run(closeAt);
        Tap("Set/ContinueBtn");
        EXPECT_FALSE(Shown("Set"));
        EXPECT_FALSE(settings->IsFlyingOut());
        // Longer than the whole 1.5 s fly-out, so a step left running after the close would have
        // brought out its member by now.
        Run(2);
        EXPECT_EQ(MembersShown(), 0) << "no member appears after the close";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(MemberAt(i), (Vector3{0, SettingManager::kContinueY, 0}));
        EXPECT_FALSE(Shown("Panel")) << "the panel fades out behind the closed settings";

        Tap("SetBtn");
        EXPECT_FLOAT_EQ(settings->continueBtn->LocalPosition().y, continueStart)
            << "back at its start";
        EXPECT_EQ(MembersShown(), 0);
        Run(1.6f);
        EXPECT_EQ(MembersShown(), 4);
        Tap("Set/ContinueBtn");
        // Lets the closing panel finish its fade, so the next pass starts from settled settings.
        Run(0.6f);
    }
}

TEST_F(SettingManagerTest, TheFlyOutRunsOnRealTimeThenOnTheGameClock) {
    engine::Time::timeScale = 0;
    Tap("SetBtn");
    // Just past the button's 0.3 s slide: the first member has been switched on but its own move
    // has not advanced.
    Run(0.35f);
    EXPECT_FLOAT_EQ(settings->continueBtn->LocalPosition().y, SettingManager::kContinueY)
        << "the button's slide ignores the stopped clock";
    EXPECT_EQ(MembersShown(), 1);
    Run(1);
    EXPECT_EQ(MemberAt(0), (Vector3{0, SettingManager::kContinueY, 0}))
        << "the members' steps wait for the game clock";
    engine::Time::timeScale = 1;
    // The four members' steps take 1.2 s of game time, counted from here because none of it passed
    // while the clock stood still.
    Run(1.3f);
    EXPECT_EQ(MembersShown(), 4);
}

// What each switch stores, the volume it sets and the picture it shows, on and off again.
TEST_F(SettingManagerTest, EachSwitchStoresItsValueSetsItsVolumeAndShowsItsPicture) {
    struct Case {
        const char* member;
        const char* key;
        int image;
        const char* on;
        const char* off;
        float (AudioManager::*volume)() const;
    };
    // The image number is the switch's place in `setImg`. Vibration has no volume, and its null
    // pointer makes the loop skip those checks.
    const Case cases[] = {
        {"Sound", Key::Sound, 0, "sound_on", "sound_off", &AudioManager::SoundVolume},
        {"Music", Key::Music, 1, "music_on", "music_off", &AudioManager::MusicVolume},
        {"Vibration", Key::Vibrations, 2, "vibration_on", "vibration_off", nullptr},
    };
    AudioManager* audio = AudioManager::Instance();
    Tap("SetBtn");
    Run(1.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(Sprite(c.image), c.on);
        Tap(std::string("Set/") + c.member);
        EXPECT_EQ(Stored(c.key), 0);
        EXPECT_EQ(Sprite(c.image), c.off);
        if (c.volume) {
            EXPECT_FLOAT_EQ((audio->*c.volume)(), 0);
        }
        Tap(std::string("Set/") + c.member);
        EXPECT_EQ(Stored(c.key), 1);
        EXPECT_EQ(Sprite(c.image), c.on);
        if (c.volume) {
            // Full volume holds for music too, although it starts lower, because this reads it
            // after the switch has gone off and on.
            EXPECT_FLOAT_EQ((audio->*c.volume)(), 1);
        }
    }
    // One press opened the settings and three switches were pressed twice each, 1 + 3 * 2 = 7
    // sounds.
    EXPECT_EQ(audio->TakePlayedSounds().size(), 1u + 6u) << "every press clicks";
}

TEST_F(SettingManagerTest, MusicOnAtStartPlaysAtHalfAndAtFullAfterOffAndOn) {
    AudioManager* audio = AudioManager::Instance();
    EXPECT_FLOAT_EQ(audio->MusicVolume(), AudioManager::kStartMusicVolume);
    settings->Music();
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0);
    settings->Music();
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
}

TEST_F(SettingManagerTest, TheSwitchesSurviveARestartAndAnyStoredValueButZeroIsOn) {
    settings->Sound();
    settings->Vibrations();
    Close();
    // Written between the two runs, so the second start reads it from the preferences just as it
    // reads the switches stored by the first.
    engine::Storage::Prefs().SetInt(Key::Music, 7);
    StartClinic();
    // The restart makes a new manager, and Sprite reads through this pointer, so it has to be
    // fetched again.
    settings = SettingManager::Instance();
    EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 0) << "sound stays off";
    Tap("SetBtn");
    EXPECT_EQ(Sprite(0), "sound_off");
    EXPECT_EQ(Sprite(1), "music_on") << "7 counts as on";
    EXPECT_EQ(Sprite(2), "vibration_off");
    settings->Music();
    EXPECT_EQ(Stored(Key::Music), 0) << "a switch that was on goes off";
}

TEST_F(SettingManagerTest, PickingALanguageRedrawsTheLabelsAtOnceAndTheTablesWhenTheDialogCloses) {
    DataManager* data = DataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->eventTitle[1], "Come to the carnival！");
    // This label sits in the closed sign-in dialog, which makes it the sample for texts that
    // change while hidden.
    engine::Text* title = Find("HUD/Sign/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Daily sign-in");

    OpenLanguages();
    EXPECT_TRUE(Shown("SelectLanguage"));
    EXPECT_TRUE(Shown("SelectLanguage/En/Hook"));
    Tap("SelectLanguage/Tw");
    EXPECT_EQ(Localization::Instance->languageIsChinese, Language::TW);
    // The default of -1 keeps a missing key from passing for a stored language.
    EXPECT_EQ(engine::Storage::Prefs().GetInt(Key::language, -1), 2);
    EXPECT_EQ(title->text, "每日簽到") << "a hidden label has its new text too";
    EXPECT_EQ(title->font, "Noto Sans CJK TC");
    EXPECT_EQ(Find("HUD/Set/Music/Text")->GetComponent<engine::Text>()->text, "音樂");
    EXPECT_TRUE(Shown("SelectLanguage/Tw/Hook"));
    EXPECT_FALSE(Shown("SelectLanguage/En/Hook"));
    EXPECT_EQ(settings->countryIcon[2]->sprite, "language_option_on");
    EXPECT_EQ(settings->countryIcon[1]->sprite, "language_option_off");
    EXPECT_EQ(data->eventTitle[1], "Come to the carnival！") << "tables wait for the close";

    Tap("SelectLanguage/Ok");
    EXPECT_FALSE(Shown("SelectLanguage"));
    EXPECT_EQ(data->eventTitle[1], "快來參加狂歡節吧！");
    EXPECT_EQ(data->dailyTasks[0], "解鎖1個地塊");
}

TEST_F(SettingManagerTest, APressOnAnythingButAnOptionOnlyRedrawsTheTicks) {
    OpenLanguages();
    Tap("SelectLanguage/Cn");
    ASSERT_EQ(Localization::Instance->languageIsChinese, Language::CN);
    // LanguageSwitch takes no argument: the pressed option reaches it as the event system's
    // selected object. Ok is not an option and null is no object at all, so both calls must leave
    // Chinese chosen.
    events.SetSelectedGameObject(Find("HUD/SelectLanguage/Ok"));
    settings->LanguageSwitch();
    events.SetSelectedGameObject(nullptr);
    settings->LanguageSwitch();
    EXPECT_EQ(Localization::Instance->languageIsChinese, Language::CN);
    EXPECT_EQ(engine::Translations::Global().CurrentLanguage(), "Chinese");
    EXPECT_TRUE(Shown("SelectLanguage/Cn/Hook"));
    EXPECT_FALSE(Shown("SelectLanguage/Tw/Hook"));
}

TEST_F(SettingManagerTest, ClosingTheSettingsClosesTheLanguageDialogAndRebuildsTheTables) {
    OpenLanguages();
    Tap("SelectLanguage/Cn");
    // Set closes settings that are open. The language dialog is still up because Ok was not
    // pressed, so this one call has to close both and do the rebuild that Ok would have done.
    settings->Set();
    EXPECT_FALSE(Shown("SelectLanguage"));
    EXPECT_FALSE(Shown("Set"));
    EXPECT_EQ(DataManager::Instance()->eventTitle[2], "投资人来啦！");
}

TEST_F(SettingManagerTest, TheChosenLanguageStaysChosenAfterARestart) {
    OpenLanguages();
    Tap("SelectLanguage/Tw");
    Tap("SelectLanguage/Ok");
    Close();
    // From here the test looks objects up afresh, since `settings` still points to the manager of
    // the first run.
    StartClinic();
    EXPECT_EQ(Localization::Instance->languageIsChinese, Language::TW);
    EXPECT_EQ(Find("HUD/Set/Title")->GetComponent<engine::Text>()->text, "設定");
    EXPECT_EQ(DataManager::Instance()->dailyTasks[3], "觸發5次隨機事件");
}

}  // namespace
