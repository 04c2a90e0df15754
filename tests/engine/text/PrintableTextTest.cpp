/*
 * Pins down how bytes become printable text: a table gives exact results for UTF-8, controls and
 * broken sequences, and a sweep over all 256 byte values looks for control bytes that slip
 * through.
 */
#include "engine/text/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

using engine::PrintableText;

namespace {

TEST(PrintableText, KeepsUtf8AndEscapesControlsAndForeignBytes) {
    const struct {
        const char* label;
        // A std::string can hold a NUL, but that case must pass its length of 3, or the text would
        // end after the "a".
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"plain", "GoldCoinNum", "GoldCoinNum"},
        {"chinese stays", "解锁1个地块", "解锁1个地块"},
        {"terminal escape", "a\x1b[2Jb", "a\\x1b[2Jb"},
        {"newline and tab", "x\ny\tz", "x\\x0ay\\x09z"},
        {"nul", std::string("a\0b", 3), "a\\x00b"},
        {"delete", "a\x7f", "a\\x7f"},
        {"c1 control as utf-8",
         "a\xc2\x9b"
         "b",
         "a\\u009bb"},
        {"stray byte",
         "a\xff"
         "b",
         "a\\xffb"},
        {"truncated sequence keeps the next character", "\xe4\xbdz", "\\xe4\\xbdz"},
        {"backslash is doubled", "a\\x1b", "a\\\\x1b"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.bytes), c.shown) << c.label;
}

TEST(PrintableText, ShowsNoControlByteForAnyInput) {
    std::string every;
    for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
    for (char c : PrintableText(every)) {
        // Where char is signed, 0xff would be -1 and count as below 0x20, so the byte is made
        // unsigned first.
        auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7f) << static_cast<int>(byte);
    }
}

}  // namespace
