#pragma once

#include <string>

#include "game/core/Singleton.h"

// The HUD's manager. For now it keeps the gold counter's text; the dialogs, the dimming panel
// and the coin flights join it with the HUD.
class UIManager : public Singleton<UIManager> {
  public:
    // Writes the balance in its short form into the gold counter.
    void RefreshGoldCoinNum(int goldCoinNum);

    const std::string& GoldCounterText() const { return goldCounterText_; }

  private:
    std::string goldCounterText_ = "0";
};
