#pragma once

#include <cstdint>
#include <string>

#include "game/core/GoldUnit.h"

// A gold amount in its short display form: scaled down by powers of 1000 and followed by a unit
// name, as in "1.23K" or "2.15B"; amounts below 1000 stay whole numbers. Made for one use and then
// dropped. Numbers are read and written with "." as the decimal separator whatever the process
// locale, so a label never changes with the player's region settings.
class GoldNum {
  public:
    // Reads a plain number ("1234", "-5000") or a number with a unit suffix ("1.5K", "2AA").
    // A text that is neither gives 0 with no unit and one logged message.
    explicit GoldNum(const std::string& text);

    // The short text of the amount; also kept in goldCountText.
    const std::string& GoldCountText();

    // The short text of a whole amount, built from its plain decimal digits: what the gold
    // counter and the plot price labels show.
    static std::string ShortText(int32_t amount);

    std::string goldCountText;
    GoldUnit goldUnit = GoldUnit::N;
    double goldValue = 0;  // the amount is goldValue * 1000^goldUnit

  private:
    GoldNum() = default;
    void Normalise();
};
