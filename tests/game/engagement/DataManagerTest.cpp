/*
 * Checks the texts that DataManager holds in three languages and the number tables it takes from
 * the layout. Choosing a language and rebuilding the texts are separate steps: Localization
 * records the choice, and Languages() then refills the arrays from the shared translation
 * catalogue. The tests go through Pick for both steps, or call them apart to show that old texts
 * stay until the rebuild.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Translations.h"
#include "game/core/TextFormat.h"
#include "game/engagement/DataManager.h"
#include "game/presentation/Localization.h"
#include "tests/game/support/ClinicTest.h"

namespace {

class DataManagerTest : public testsupport::ClinicTest {
  protected:
    void SetUp() override {
        ClinicTest::SetUp();
        StartClinic();
        data = DataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    // The translation catalogue is global and keeps its current language between tests, so it goes
    // back to English for whichever test runs next.
    void TearDown() override {
        ClinicTest::TearDown();
        engine::Translations::Global().SetCurrentLanguage("English");
    }
    // The choice has to come before the rebuild, because Languages() builds for whatever language
    // is current.
    void Pick(Language language) {
        Localization::Instance->SetLanguageIsChinese(language);
        data->Languages();
    }
    DataManager* data = nullptr;
};

struct Texts {
    Language language;
    std::array<const char*, 4> dailyTasks;
    std::array<const char*, 3> randomEvent;
    std::array<const char*, 3> eventTitle;
};

// Every text byte for byte, the titles with the full-width exclamation mark (U+FF01).
const Texts kTexts[] = {
    {Language::CN,
     {"解锁1个地块", "照顾50只动物", "参与1次盲盒抽奖", "触发5次随机事件"},
     {"30s内移动速度加快", "一分钟内收益双倍", "获得{0}金币"},
     {"请加快你的脚步！", "快来参加狂欢节吧！", "投资人来啦！"}},
    {Language::EN,
     {"Unlock 1 plot", "Caring for 50 animals", "Participate in 1 blind box draw",
      "Trigger 5 random events"},
     {"Speed up within 30s", "Double the income within 1 minute", "Get {0} gold coins"},
     {"please hurry up\xEF\xBC\x81", "Come to the carnival\xEF\xBC\x81",
      "Investors are here\xEF\xBC\x81"}},
    {Language::TW,
     {"解鎖1個地塊", "照顧50只動物", "參與1次盲盒抽獎", "觸發5次隨機事件"},
     {"30s內移動速度加快", "一分鐘內收益雙倍", "獲得{0}金幣"},
     {"請加快你的腳步！", "快來參加狂歡節吧！", "投資人來啦！"}},
};

TEST_F(DataManagerTest, EveryTextInEveryLanguageByteForByte) {
    for (const Texts& t : kTexts) {
        // Names the language in a failure message, which otherwise shows only the index.
        SCOPED_TRACE(LanguageNames::Code(t.language));
        Pick(t.language);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(data->dailyTasks[i], t.dailyTasks[i]) << i;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(data->randomEvent[i], t.randomEvent[i]) << i;
            EXPECT_EQ(data->eventTitle[i], t.eventTitle[i]) << i;
        }
    }
}

TEST_F(DataManagerTest, TheInvestorsGiftReplacesThePlaceholderAsPlainDigits) {
    // In the order of kTexts: CN, EN, TW. The number goes in without digit grouping.
    const char* expected[] = {"获得1234567金币", "Get 1234567 gold coins", "獲得1234567金幣"};
    for (int i = 0; i < 3; ++i) {
        Pick(kTexts[i].language);
        EXPECT_EQ(TextFormat::Fill(data->randomEvent[2], 1234567), expected[i]);
    }
    EXPECT_EQ(TextFormat::Fill("Get {0} gold coins", 0), "Get 0 gold coins");
    EXPECT_EQ(TextFormat::Fill("Get {0} gold coins", -5), "Get -5 gold coins");
    // Placeholders are matched by index, not by position. {x} is no index and {2} lies past the
    // two arguments, so both stay in the text as they are.
    EXPECT_EQ(TextFormat::Fill("{1} and {0} and {x} and {2}", {"a", "b"}),
              "b and a and {x} and {2}");
}

TEST_F(DataManagerTest, TheStartLanguagesTablesAreBuiltBeforeTheFirstFrameAndOnlyOnRequest) {
    EXPECT_EQ(data->eventTitle[1], "Come to the carnival！") << "the fresh game speaks English";
    // Another language does not reach texts already read until they are built again.
    Localization::Instance->SetLanguageIsChinese(Language::CN);
    Run(1);
    EXPECT_EQ(data->eventTitle[1], "Come to the carnival！");
    data->Languages();
    EXPECT_EQ(data->eventTitle[1], "快来参加狂欢节吧！");
}

TEST_F(DataManagerTest, TheEditorTablesComeFromTheLayout) {
    // Goals follow the order of the daily task texts: 1 plot, 50 animals, 1 draw, 5 events.
    EXPECT_EQ(data->dailyGoals, (std::vector<int32_t>{1, 50, 1, 5}));
    EXPECT_EQ(data->dailyReward, (std::vector<int32_t>{100, 300, 100, 200}));
    EXPECT_EQ(data->waiterPriceOne, (std::vector<int32_t>{200, 600}));
    EXPECT_EQ(data->waiterPriceTwo, (std::vector<int32_t>{400, 1200}));
    EXPECT_FALSE(data->adIsRelease);
}

TEST_F(DataManagerTest, ATableTheCatalogueLacksKeepsItsOldTexts) {
    engine::Translations& translations = engine::Translations::Global();
    // A copy, not a reference: it has to survive the damaged table taking its place in the
    // catalogue under the same name.
    engine::TranslationTable chinese = *translations.Table(LanguageNames::kChinese);
    engine::TranslationTable damaged;
    damaged.name = chinese.name;
    for (const auto& [key, text] : chinese.Texts())
        if (key != "eventTitle.2") damaged.Set(key, text);
    translations.Add(damaged);
    engine::LogCapture log;
    Pick(Language::CN);
    // The full table goes back before the checks, since the catalogue is shared with other tests.
    translations.Add(chinese);
    EXPECT_EQ(data->dailyTasks[0], "解锁1个地块") << "the whole tables still change";
    // Replacement is per array, all or nothing: only entry 2 is missing, yet entry 0 stays English
    // too, so one array never mixes languages.
    EXPECT_EQ(data->eventTitle[0], "please hurry up！") << "the table with a gap does not";
    EXPECT_EQ(log.Count("eventTitle.2"), 1);
}

}  // namespace
