/*
 * Checks how Localization settles the language when it is created: a language asked for at this
 * run wins, then a stored choice, then the device's locale. Each Start row sets these inputs,
 * creates the object and compares the result in three places: the object, the global translations
 * and the preferences. The two tests after the table check that one instance holds its place and
 * that a picked language is stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Translations.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"
#include "game/presentation/Localization.h"
#include "tests/support/TestStorage.h"

namespace {

// Kept apart from -1, which one row really stores. It also serves as the fallback when the stored
// value is read back.
constexpr int kAbsent = -1000;  // not stored at all

// One start of the game: what is stored, the device's locale, what --lang asked for; and what
// the language is then, and what "language" holds afterwards.
struct Start {
    // Also becomes the last part of the test's name, so it must be unique among the rows and made
    // of letters and digits.
    const char* what;
    int stored;
    const char* deviceLocale;
    // Empty when no language was asked for on this run.
    std::optional<Language> runLanguage;
    Language expected;
    const char* package;
    int storedAfter;
};

// GoogleTest finds this by the parameter's type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.what;
}

class LanguageDecision : public ::testing::TestWithParam<Start> {
  protected:
    testsupport::TestStorage storage;
    // The two hooks and the current language are static, so they are put back, with the device
    // reporting English from here on.
    void TearDown() override {
        Localization::runLanguage.reset();
        Localization::deviceLanguage = [] { return std::string("English"); };
        engine::Translations::Global().SetCurrentLanguage("English");
    }
};

TEST_P(LanguageDecision, SettlesTheLanguageWhenCreated) {
    const Start& s = GetParam();
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    // An absent row writes nothing, so that HasKey can tell afterwards whether the decision stored
    // something by itself.
    if (s.stored != kAbsent) prefs.SetInt(Key::language, s.stored);
    std::string device = s.deviceLocale;
    // The locale is captured by value, because the static hook stays installed after this function
    // has returned.
    Localization::deviceLanguage = [device] { return engine::DeviceLocale::LanguageName(device); };
    Localization::runLanguage = s.runLanguage;
    // The package shows some other language first, so a decision that sets none shows up.
    engine::Translations::Global().SetCurrentLanguage(
        s.package == std::string("English") ? "Chinese" : "English");

    // Installed before Create(), since the decision and its log line happen in there.
    engine::LogCapture log;
    engine::SceneManager scenes;
    Localization* localization = Localization::Create(scenes);
    ASSERT_EQ(Localization::Instance, localization);
    EXPECT_EQ(localization->languageIsChinese, s.expected);
    EXPECT_EQ(engine::Translations::Global().CurrentLanguage(), s.package);
    // A language taken from the device or from this run is not written back; the key has to stay
    // absent.
    if (s.storedAfter == kAbsent)
        EXPECT_FALSE(prefs.HasKey(Key::language));
    else
        EXPECT_EQ(prefs.GetInt(Key::language, kAbsent), s.storedAfter);
    // A stored 7 is logged once as no valid choice. A stored -1 is no choice either, but is
    // expected to pass without a line.
    EXPECT_EQ(log.Count("stored language"), s.stored == 7 ? 1 : 0) << log.Text();
}

// The stored numbers are 0 for CN, 1 for EN and 2 for TW. In LangWinsOverAChoice 0 is stored and
// TW is asked for: the game shows Traditional Chinese and the 0 stays stored. The Chinese locales
// split by region or script: TW, HK, MO and Hant give TW, while CN, SG, Hans and plain zh give CN.
// Other locales, and an empty one, end in English.
INSTANTIATE_TEST_SUITE_P(
    Starts, LanguageDecision,
    ::testing::Values(
        Start{"Stored0", 0, "en_US", {}, Language::CN, "Chinese", 0},
        Start{"Stored1", 1, "en_US", {}, Language::EN, "English", 1},
        Start{"Stored2", 2, "en_US", {}, Language::TW, "Chinese (Traditional)", 2},
        Start{"AbsentZhCN", kAbsent, "zh_CN", {}, Language::CN, "Chinese", kAbsent},
        Start{"AbsentZhSG", kAbsent, "zh_SG", {}, Language::CN, "Chinese", kAbsent},
        Start{"AbsentZhHans", kAbsent, "zh_Hans", {}, Language::CN, "Chinese", kAbsent},
        Start{"AbsentZhTW", kAbsent, "zh_TW", {}, Language::TW, "Chinese (Traditional)", kAbsent},
        Start{"AbsentZhHK", kAbsent, "zh_HK", {}, Language::TW, "Chinese (Traditional)", kAbsent},
        Start{"AbsentZhMO", kAbsent, "zh_MO", {}, Language::TW, "Chinese (Traditional)", kAbsent},
        Start{
            "AbsentZhHant", kAbsent, "zh_Hant", {}, Language::TW, "Chinese (Traditional)", kAbsent},
        Start{"AbsentPlainZh", kAbsent, "zh", {}, Language::CN, "Chinese", kAbsent},
        Start{"AbsentEnglish", kAbsent, "en_GB", {}, Language::EN, "English", kAbsent},
        Start{"AbsentFrench", kAbsent, "fr_FR", {}, Language::EN, "English", kAbsent},
        Start{"AbsentNoLocale", kAbsent, "", {}, Language::EN, "English", kAbsent},
        // A value the game never writes counts as no choice and stays stored as it is.
        Start{"Stored7OnATraditionalDevice",
              7,
              "zh_TW",
              {},
              Language::TW,
              "Chinese (Traditional)",
              7},
        Start{"StoredMinusOne", -1, "zh_CN", {}, Language::CN, "Chinese", -1},
        Start{"AChoiceWinsOverTheDevice", 1, "zh_CN", {}, Language::EN, "English", 1},
        Start{"LangWinsOverAChoice", 0, "en_US", Language::TW, Language::TW,
              "Chinese (Traditional)", 0},
        Start{"LangWinsOverTheDeviceAndStoresNothing", kAbsent, "zh_CN", Language::EN, Language::EN,
              "English", kAbsent}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.what); });

TEST(Localization, ASecondCopyDestroysItselfAndTheFirstKeepsItsPlace) {
    testsupport::TestStorage storage;
    engine::SceneManager scenes;
    // Lives in the persistent scene, so loading "Main" with a copy of its own does not replace it.
    Localization* first = Localization::Create(scenes);
    scenes.RegisterScene("Main", [](engine::Scene& s) {
        s.CreateObject("Localization")->AddComponent<Localization>();
    });
    scenes.LoadScene("Main");
    scenes.Frame(0);
    // A second frame runs before the scene is searched, so a removal put off to the end of a frame
    // is done by then.
    scenes.Frame(0.1f);
    EXPECT_EQ(Localization::Instance, first);
    EXPECT_EQ(scenes.ActiveScene()->Find("Localization"), nullptr);
    EXPECT_NE(scenes.PersistentScene().Find("Localization"), nullptr);
}

TEST(Localization, PickingALanguageStoresIt) {
    testsupport::TestStorage storage;
    engine::SceneManager scenes;
    Localization* localization = Localization::Create(scenes);
    localization->SetLanguageIsChinese(Language::TW);
    EXPECT_EQ(localization->languageIsChinese, Language::TW);
    // The fallback of -1 is no language's number, so a choice that was not stored fails the
    // comparison.
    EXPECT_EQ(engine::Storage::Prefs().GetInt(Key::language, -1), 2);
}

}  // namespace
