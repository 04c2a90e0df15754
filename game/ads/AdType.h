#pragma once

// The feature that a rewarded ad pays.
enum class AdType {
    Sign = 0,         // the doubled daily sign-in reward
    Skip = 1,         // a daily mission completed at once
    RandomEvent = 2,  // a random event taken
    BlindBox = 3,     // a blind box opened once more
};

inline constexpr int kAdTypeCount = 4;

inline const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Sign:
            return "Sign";
        case AdType::Skip:
            return "Skip";
        case AdType::RandomEvent:
            return "RandomEvent";
        case AdType::BlindBox:
            return "BlindBox";
    }
    return "?";
}
