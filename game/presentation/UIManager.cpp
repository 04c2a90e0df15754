#include "game/presentation/UIManager.h"

#include "game/core/GoldNum.h"

void UIManager::RefreshGoldCoinNum(int goldCoinNum) {
    goldCounterText_ = GoldNum::ShortText(goldCoinNum);
}
