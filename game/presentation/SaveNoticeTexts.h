#pragma once

#include <array>

// What the HUD says while progress cannot be saved, in each language the game speaks, in the
// order of the language ids: Simplified Chinese, English, Traditional Chinese.
namespace SaveNoticeTexts {

inline constexpr std::array<const char*, 3> kProgressCannotBeSaved = {
    "进度无法保存", "progress cannot be saved", "進度無法保存"};
// The HUD speaks English until the player can choose a language.
inline constexpr int kShownLanguage = 1;

}  // namespace SaveNoticeTexts
