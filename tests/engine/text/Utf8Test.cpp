/*
 * Decodes a table of byte strings and compares the code points, from one-byte to four-byte forms
 * and through malformed input, which must not swallow the valid characters after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"

using engine::DecodeUtf8;

namespace {

struct Case {
    const char* label;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
    // A malformed sequence gives one U+FFFD however long it is: the four bytes past U+10FFFF give
    // one, not four.
    const Case cases[] = {
        {"empty", "", U""},
        {"ascii", "Get 5", U"Get 5"},
        {"two-byte", "\xC3\xA9", U"\u00E9"},
        {"simplified", "解锁1个地块", U"解锁1个地块"},
        {"full-width mark", "please hurry up！", U"please hurry up！"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated keeps the next character", "\xE4\xBDz", U"\uFFFDz"},
        {"truncated at the end", "ok\xE4", U"ok\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead", "\xFF!", U"\uFFFD!"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.label;
}

}  // namespace
