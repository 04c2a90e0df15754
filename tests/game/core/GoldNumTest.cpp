/*
 * Checks how an amount of gold becomes a short label such as 1.23K, and how such labels are read
 * back into a value and a unit. Most tests run tables of inputs through the GoldNum constructor,
 * which reads text, and several compare it with the static ShortText, which takes an integer; the
 * two paths must agree. Text that can't be read has to give zero and one log message. The last
 * tests change the C and C++ locales, which belong to the whole process, so their fixture saves
 * both before a test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GoldNum.h"

namespace {

TEST(GoldNum, ShortTextOfAmounts) {
    struct Row {
        int32_t amount;
        const char* text;
    };
    const Row rows[] = {
        {0, "0"},
        {500, "500"},
        {999, "999"},
        {1000, "1K"},
        {1005, "1K"},     // 1.00 loses its decimals
        {1015, "1.02K"},  // 1.01499.. counts as the half 1.015 and goes to even
        {1025, "1.02K"},  // the half goes down to even
        {1234, "1.23K"},
        {1500, "1.5K"},
        {9999, "10K"},
        {750000, "750K"},  // 0.75M comes back down to K
        {999994, "999.99K"},
        {999995, "1000K"},  // rounds up within K instead of switching to M
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2147483647, "2.15B"},
        {-5000, "-5000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        GoldNum gold(std::to_string(row.amount));
        // The field is read after the call, so the row holds whether the label is stored on
        // construction or by the call.
        EXPECT_EQ(gold.GoldCountText(), row.text);
        EXPECT_EQ(gold.goldCountText, row.text);
        EXPECT_EQ(GoldNum::ShortText(row.amount), row.text);
    }
}

// ShortText takes the amount straight, without writing its digits and reading them back: it
// must say what reading them says, for every kind of amount.
TEST(GoldNum, ShortTextSaysWhatReadingTheDigitsSays) {
    // INT32_MIN has no positive counterpart in 32 bits, so code that negates an amount before
    // scaling it would overflow here.
    std::vector<int32_t> amounts = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1};
    // Runs through zero and both signs; from 1000 up, ten neighbouring amounts share a step of
    // 0.01K, so the rounding halves between 1K and 2.1K are covered.
    for (int32_t a = -2100; a <= 2100; ++a) amounts.push_back(a);
    for (int64_t p = 1; p < INT32_MAX; p *= 10)
        for (int64_t d : {-6, -5, -1, 0, 1, 4, 5, 6})
            for (int sign : {1, -1}) {
                // Centres on 5, 50, 500 and so on, where rounding turns, with offsets just beside
                // them. The last p is 1000000000, whose product of 5000000000 needs the 64 bits
                // and is then dropped by the range check.
                int64_t v = sign * (p * 5 + d);
                if (v >= INT32_MIN && v <= INT32_MAX) amounts.push_back(static_cast<int32_t>(v));
            }
    // The fixed seed gives the same amounts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The generator returns 32 unsigned bits; the cast turns the upper half into negative amounts,
    // so both signs are drawn.
    for (int i = 0; i < 20000; ++i) amounts.push_back(static_cast<int32_t>(random()));
    for (int32_t a : amounts)
        ASSERT_EQ(GoldNum::ShortText(a), GoldNum(std::to_string(a)).GoldCountText()) << a;
}

// A unit is taken once the value reaches 1, but 750000 stays 750 K rather than 0.75 M. These
// values are whole and exact in a double, so plain equality is enough.
TEST(GoldNum, KeepsAWholeAmountBelowAThousandInUnitN) {
    GoldNum gold("999");
    EXPECT_EQ(gold.goldUnit, GoldUnit::N);
    EXPECT_EQ(gold.goldValue, 999.0);
    GoldNum scaled("750000");
    EXPECT_EQ(scaled.goldUnit, GoldUnit::K);
    EXPECT_EQ(scaled.goldValue, 750.0);
}

TEST(GoldNum, ReadsUnitSuffixes) {
    struct Row {
        const char* input;
        GoldUnit unit;
        double value;
        const char* text;
    };
    const Row rows[] = {
        {"1.5K", GoldUnit::K, 1.5, "1.5K"},
        {"2AA", GoldUnit::AA, 2.0, "2AA"},
        {"3BB", GoldUnit::BB, 3.0, "3BB"},  // the doubled name wins over the "B" that ends it
        {"5N", GoldUnit::N, 5.0, "5"},
        {"1500K", GoldUnit::M, 1.5, "1.5M"},      // normalised upwards
        {"0.5K", GoldUnit::N, 500.0, "500"},      // and downwards
        {"750ZZ", GoldUnit::ZZ, 750.0, "750ZZ"},  // nothing above ZZ
        {"-5K", GoldUnit::K, -5.0, "-5K"},        // negatives are left as read
        // The number before a suffix is read in single precision.
        {"1.23K", GoldUnit::K, static_cast<double>(1.23f), "1.23K"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        GoldNum gold(row.input);
        EXPECT_EQ(gold.goldUnit, row.unit);
        // This allows a few units in the last place of a double. The gap between 1.23f and 1.23 is
        // far wider, so reading the number in double precision would fail the last row.
        EXPECT_DOUBLE_EQ(gold.goldValue, row.value);
        EXPECT_EQ(gold.GoldCountText(), row.text);
    }
}

// Space is dropped around the text and also between the number and its unit.
TEST(GoldNum, TrimsWhiteSpace) {
    EXPECT_EQ(GoldNum("  1234 \t\n").GoldCountText(), "1.23K");
    EXPECT_EQ(GoldNum(" 1.5K ").GoldCountText(), "1.5K");
    EXPECT_EQ(GoldNum("1.5 K").GoldCountText(), "1.5K");
}

TEST(GoldNum, ShowsNegativeAmountsInFull) {
    EXPECT_EQ(GoldNum::ShortText(-1), "-1");
    EXPECT_EQ(GoldNum::ShortText(-1234567), "-1234567");
    EXPECT_EQ(GoldNum::ShortText(INT32_MIN), "-2147483648");
    GoldNum gold("-5000");
    EXPECT_EQ(gold.goldUnit, GoldUnit::N);
    EXPECT_EQ(gold.goldValue, -5000.0);
}

// Cutting goes towards zero, not down: -1.9 gives -1, not -2.
TEST(GoldNum, TruncatesFractionsWithoutAUnit) {
    EXPECT_EQ(GoldNum("1.9").GoldCountText(), "1");
    EXPECT_EQ(GoldNum("-1.9").GoldCountText(), "-1");
    EXPECT_EQ(GoldNum("-3e12").GoldCountText(), "-2147483648");  // held at the 32-bit limit
}

TEST(GoldNum, UnreadableTextGivesZeroAndOneMessage) {
    // The list mixes a lower-case unit, trailing letters, a second point and a second sign with
    // "nan" and "inf", which the standard number readers accept. 1e60 is beyond the range of
    // single precision, and AVA has a name but is not accepted as a suffix.
    for (const char* input :
         {"", "   ", "abc", "K", "1.5k", "12abc", "1.5.2K", "+-3", "nan", "inf", "1e60K", "2AVA"}) {
        SCOPED_TRACE(input);
        // The capture has to exist before the GoldNum. It stays open until after the label is
        // asked for, so the single line covers both steps.
        engine::LogCapture log;
        GoldNum gold(input);
        EXPECT_EQ(gold.goldValue, 0.0);
        EXPECT_EQ(gold.goldUnit, GoldUnit::N);
        EXPECT_EQ(gold.GoldCountText(), "0");
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
    }
}

TEST(GoldNum, NamesEveryUnit) {
    EXPECT_EQ(GoldUnitText(GoldUnit::N), "N");
    EXPECT_EQ(GoldUnitText(GoldUnit::T), "T");
    EXPECT_EQ(GoldUnitText(GoldUnit::AA), "AA");
    EXPECT_EQ(GoldUnitText(GoldUnit::ZZ), "ZZ");
    EXPECT_EQ(GoldUnitText(GoldUnit::AVA), "AVA");
    // Pins the number behind ZZ, so a unit slipped in before it shows up here.
    EXPECT_EQ(static_cast<int>(GoldUnit::ZZ), 30);
}

// The labels must read "1.02K" on every device, also where the locale writes "1,02".
class GoldNumLocale : public testing::Test {
  protected:
    void SetUp() override {
        // A null name only asks for the current locale. The result is copied into a string because
        // a later setlocale call may overwrite the buffer it points to.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        savedCpp_ = std::locale();
    }
    void TearDown() override {
        // Setting a named C++ locale also sets the C locale, so the C locale is restored last to
        // have the final word.
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    static void ExpectPointSeparator() {
        EXPECT_EQ(GoldNum::ShortText(1015), "1.02K");
        EXPECT_EQ(GoldNum::ShortText(999994), "999.99K");
        GoldNum gold("1.5K");
        EXPECT_EQ(gold.goldValue, 1.5);
        EXPECT_EQ(gold.GoldCountText(), "1.5K");
        // Reading is checked as well as writing: a reader that expected a comma would stop at the
        // point and leave ".5" over.
        EXPECT_EQ(GoldNum("2.5").GoldCountText(), "2");
    }

  private:
    std::string savedC_;
    std::locale savedCpp_;
};

struct CommaSeparator : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so a stream in this locale would
    // write 1015 as "1.015".
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(GoldNumLocale, IgnoresACommaInTheGlobalStreamLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here.
    std::locale::global(std::locale(std::locale::classic(), new CommaSeparator));
    ExpectPointSeparator();
}

TEST_F(GoldNumLocale, IgnoresACommaInTheProcessLocale) {
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // A failed setlocale returns null and leaves the locale as it was, so the names, which
        // differ between systems, can be tried in turn.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = name;
            break;
        }
    }
    if (found == nullptr) GTEST_SKIP() << "no locale with a comma separator is installed";
    // Without a comma really in force, the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << found;
    ExpectPointSeparator();
}

}  // namespace
