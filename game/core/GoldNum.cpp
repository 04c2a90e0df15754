#include "game/core/GoldNum.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

// Every number conversion here goes through std::from_chars / std::to_chars, which never consult
// the locale: a "," decimal separator in the process locale cannot leak into a label.

namespace {

constexpr std::string_view kSpace = " \t\n\v\f\r";

std::string_view TrimSpace(std::string_view s) {
    auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Strips every character that occurs in `chars` from both ends ("2AA" with "AA" gives "2").
std::string_view TrimChars(std::string_view s, std::string_view chars) {
    auto first = s.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(chars) - first + 1);
}

// A finite decimal number with an optional sign and exponent, and nothing else around it.
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    s = TrimSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Truncation toward zero that stays defined outside the 32-bit range.
int32_t TruncateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

std::string IntegerText(int64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

float DecimalToFloat(const std::string& text) {
    float f = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc::result_out_of_range) f = text.front() == '-' ? -FLT_MAX : FLT_MAX;
    return f;
}

// The value as a decimal of 15 significant digits, then rounded to 2 places with halves to even.
// The rounding works on the decimal digits, so 1.015 (stored as 1.01499999...) counts as the exact
// half it was written as and goes to 1.02.
float RoundToCents(double v) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    // Layout: [-]d.dddddddddddddde(+|-)x...
    const char* p = buf;
    bool negative = *p == '-';
    if (negative) ++p;
    int digits[15];
    digits[0] = *p++ - '0';
    ++p;  // the decimal point
    for (int i = 1; i < 15; ++i) digits[i] = *p++ - '0';
    ++p;  // 'e'
    if (*p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);

    // Digit i stands for 10^(exponent - i); the cents place is digit exponent + 2.
    int kept = exponent + 3;
    std::string text = negative ? "-" : "";
    if (kept >= 15) {
        // No digit lies beyond the cents: the 15 digits are the rounded value.
        for (int d : digits) text += static_cast<char>('0' + d);
        text += 'e' + IntegerText(exponent - 14);
        return DecimalToFloat(text);
    }
    int64_t cents = 0;
    if (kept >= 0) {
        for (int i = 0; i < kept; ++i) cents = cents * 10 + digits[i];
        bool restNonZero = false;
        for (int i = kept + 1; i < 15; ++i) restNonZero = restNonZero || digits[i] != 0;
        int next = digits[kept];
        if (next > 5 || (next == 5 && (restNonZero || cents % 2 == 1))) ++cents;
    }
    if (cents == 0) return 0.0f;  // no "-0" for a value that rounds away
    text += IntegerText(cents) + "e-2";
    return DecimalToFloat(text);
}

// Shortest general form with at most 7 significant digits and no trailing zeros.
std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
    return std::string(buf, end);
}

}  // namespace

GoldNum::GoldNum(const std::string& text) {
    std::string_view trimmed = TrimSpace(text);
    bool read = false;
    bool matched = false;
    // Longest names first, so "AA" is found before the "A" that ends it would be.
    for (auto u = static_cast<int32_t>(GoldUnit::ZZ); u >= static_cast<int32_t>(GoldUnit::N); --u) {
        auto unit = static_cast<GoldUnit>(u);
        std::string_view name = GoldUnitText(unit);
        if (!trimmed.ends_with(name)) continue;
        matched = true;
        float value = 0;
        read = ParseNumber(TrimChars(trimmed, name), value);
        if (read) {
            goldValue = value;
            goldUnit = unit;
        }
        break;
    }
    if (!matched) read = ParseNumber(trimmed, goldValue);
    if (!read) {
        engine::Log::Warning("GoldNum: \"%s\" is not a gold amount; showing 0", text.c_str());
        goldValue = 0;
        goldUnit = GoldUnit::N;
        return;
    }
    Normalise();
}

void GoldNum::Normalise() {
    // Up while the value is past half of the next unit; a value may end between 0.5 and 1 ...
    while (goldValue > 500 && goldUnit <= GoldUnit::YY) {
        goldValue /= 1000;
        goldUnit = static_cast<GoldUnit>(static_cast<int32_t>(goldUnit) + 1);
    }
    // ... and is then brought back down to at least 1 of a smaller unit.
    while (goldValue > 0 && goldValue < 1 && goldUnit > GoldUnit::N) {
        goldValue *= 1000;
        goldUnit = static_cast<GoldUnit>(static_cast<int32_t>(goldUnit) - 1);
    }
}

const std::string& GoldNum::GoldCountText() {
    if (goldUnit == GoldUnit::N) {
        goldCountText = IntegerText(TruncateToInt32(goldValue));
    } else if (!std::isfinite(goldValue)) {
        goldCountText = FloatText(static_cast<float>(goldValue));  // "inf" / "nan": never built
        goldCountText += GoldUnitText(goldUnit);
    } else {
        goldCountText = FloatText(RoundToCents(goldValue));
        goldCountText += GoldUnitText(goldUnit);
    }
    return goldCountText;
}

std::string GoldNum::ShortText(int32_t amount) {
    // What reading its digits gives, without writing and parsing them: every 32-bit integer
    // is a double exactly, and plain digits carry no unit.
    GoldNum gold;
    gold.goldValue = amount;
    gold.Normalise();
    return gold.GoldCountText();
}
