/*
 * Checks how a gettext catalogue is parsed into entries and how a translation table is then built
 * from them. One well-formed sample serves the tests of both stages. A parameterized test feeds
 * small broken catalogues through the same two stages and compares the whole error message, so
 * changing the wording of a message means changing its case here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/PoFile.h"
#include "engine/localization/TranslationTable.h"

using engine::PoFile;
using engine::TranslationTable;

namespace {

// Starts with a UTF-8 byte order mark, which must not disturb the first line. The "quote" entry
// follows the one before it without a blank line, so its msgctxt alone has to begin a new entry.
const char* const kCatalogue =
    "\xEF\xBB\xBF# a translator's note\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: zh_TW\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"X-Language-Name: Chinese (Traditional)\\n\"\n"
    "\"X-Font-Family: Noto Sans CJK TC\\n\"\n"
    "\n"
    "#. where it shows\n"
    "#: game/presentation/HudBuilder.cpp\n"
    "msgctxt \"hud.sign.title\"\n"
    "msgid \"Daily sign-in\"\n"
    "msgstr \"每日\"\n"
    "\"簽到\"\n"
    "msgctxt \"quote\"\n"
    "msgid \"Say \\\"hi\\\"\"\n"
    "msgstr \"說 \\\"嗨\\\"\\n\\t\\\\\"\n"
    "\n"
    "#, fuzzy\n"
    "msgctxt \"old\"\n"
    "msgid \"Old\"\n"
    "msgstr \"舊\"\n"
    "\n"
    "msgctxt \"empty\"\n"
    "msgid \"Not yet\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgctxt \"coins\"\n"
    "msgid \"{0} coin\"\n"
    "msgid_plural \"{0} coins\"\n"
    "msgstr[0] \"{0}枚金幣\"\n"
    "msgstr[1] \"unused\"\n";

TEST(PoFile, ReadsHeaderEntriesContinuationsEscapesAndPlurals) {
    std::string error;
    auto file = PoFile::Parse(kCatalogue, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Header("Language"), "zh_TW");
    EXPECT_EQ(file->Header("X-Language-Name"), "Chinese (Traditional)");
    // The header, the entry with the empty msgid, is not counted; the fuzzy and the untranslated
    // entry are, since leaving them out is the table's work.
    ASSERT_EQ(file->Entries().size(), 5u);
    const PoFile::Entry& title = file->Entries()[0];
    EXPECT_EQ(title.context, "hud.sign.title");
    EXPECT_EQ(title.id, "Daily sign-in");
    EXPECT_EQ(title.text, "每日簽到");
    EXPECT_EQ(title.line, 11);
    EXPECT_EQ(file->Entries()[1].id, "Say \"hi\"") << "an entry right after another";
    EXPECT_EQ(file->Entries()[1].text, "說 \"嗨\"\n\t\\");
    EXPECT_TRUE(file->Entries()[2].fuzzy);
    EXPECT_FALSE(file->Entries()[3].fuzzy);
    // Of the plural forms, msgstr[0] is the text kept.
    EXPECT_EQ(file->Entries()[4].text, "{0}枚金幣");
}

TEST(PoFile, ATableTakesItsKeysFromTheContextAndLeavesOutWhatGettextWouldNotUse) {
    std::string error;
    auto file = PoFile::Parse(kCatalogue, error);
    ASSERT_TRUE(file) << error;
    auto table = TranslationTable::FromCatalogue(*file, error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->name, "Chinese (Traditional)");
    EXPECT_EQ(table->fontFamily, "Noto Sans CJK TC");
    // Find returns null for a key it does not have, so this must stop the test before the pointer
    // is followed.
    ASSERT_NE(table->Find("hud.sign.title"), nullptr);
    EXPECT_EQ(*table->Find("hud.sign.title"), "每日簽到");
    EXPECT_EQ(*table->Source("hud.sign.title"), "Daily sign-in");
    EXPECT_EQ(table->Find("old"), nullptr) << "fuzzy";
    EXPECT_EQ(table->Find("empty"), nullptr) << "untranslated";
    // The two are "old", which is fuzzy, and "empty", which has no text.
    EXPECT_EQ(table->Untranslated().size(), 2u);
}

struct BadCatalogue {
    const char* name;
    const char* text;
    const char* error;
};

class PoFileBad : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(PoFileBad, IsRefusedWithTheLineAndWhy) {
    std::string error;
    std::optional<TranslationTable> table;
    // The table is built only when parsing succeeded, so the error comes from the first stage that
    // refused the text.
    if (auto file = PoFile::Parse(GetParam().text, error))
        table = TranslationTable::FromCatalogue(*file, error);
    EXPECT_FALSE(table);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoFileBad,
    ::testing::Values(
        BadCatalogue{"Unquoted", "msgid hello\n", "line 1: a badly quoted string"},
        BadCatalogue{"UnknownKeyword", "msgid \"a\"\nmsgtext \"b\"\n",
                     "line 2: unknown keyword \"msgtext\""},
        BadCatalogue{"StrayString", "\"floating\"\n", "line 1: a string that continues nothing"},
        BadCatalogue{"TextBeforeId", "msgstr \"b\"\n", "line 1: msgstr before msgid"},
        BadCatalogue{"IdWithoutText", "msgctxt \"k\"\nmsgid \"a\"\n\n",
                     "line 3: an entry needs both msgid and msgstr"},
        BadCatalogue{"BadEscape", "msgid \"a\\q\"\n", "line 1: a badly quoted string"},
        BadCatalogue{"NoLanguageName", "msgctxt \"k\"\nmsgid \"a\"\nmsgstr \"b\"\n",
                     "the header names no language (X-Language-Name)"},
        BadCatalogue{"NoKey",
                     "msgid \"\"\nmsgstr \"X-Language-Name: English\\n\"\n\nmsgid \"a\"\nmsgstr "
                     "\"b\"\n",
                     "line 4: the entry \"a\" has no key (msgctxt)"},
        BadCatalogue{"KeyTwice",
                     "msgid \"\"\nmsgstr \"X-Language-Name: English\\n\"\n\nmsgctxt "
                     "\"k\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"k\"\nmsgid \"c\"\nmsgstr "
                     "\"d\"\n",
                     "line 8: the key \"k\" is there twice"},
        BadCatalogue{"NotUtf8",
                     "msgid \"\"\nmsgstr \"X-Language-Name: English\\nContent-Type: text/plain; "
                     "charset=GB2312\\n\"\n",
                     "the catalogue must be UTF-8 (Content-Type: text/plain; charset=UTF-8)"}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) {
        // The name becomes part of the test's name, so it must be unique among the cases and hold
        // only letters, digits or underscores.
        return std::string(info.param.name);
    });

}  // namespace
