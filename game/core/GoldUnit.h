#pragma once

#include <cstdint>
#include <string_view>

// The units of a short gold amount; each step up is a factor of 1000.
enum class GoldUnit : int32_t {
    N = 0,  // no unit
    K,
    M,
    B,
    T,
    AA,
    BB,
    CC,
    DD,
    EE,
    FF,
    GG,
    HH,
    II,
    JJ,
    KK,
    LL,
    MM,
    NN,
    OO,
    PP,
    QQ,
    RR,
    SS,
    TT,
    UU,
    VV,
    WW,
    XX,
    YY,
    ZZ,
    AVA = 31,
};

// The unit's name exactly as written after an amount ("N" for no unit, "K", ..., "ZZ", "AVA").
constexpr std::string_view GoldUnitText(GoldUnit unit) {
    constexpr std::string_view names[] = {
        "N",  "K",  "M",  "B",  "T",  "AA", "BB", "CC", "DD", "EE",  "FF",
        "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP",  "QQ",
        "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ", "AVA",
    };
    auto index = static_cast<int32_t>(unit);
    return index >= 0 && index <= static_cast<int32_t>(GoldUnit::AVA) ? names[index] : "";
}
