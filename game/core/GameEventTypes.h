#pragma once

#include <cstdint>

#include "game/core/CommodityType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The events of GameEvents, each a plain record published by the subsystem where the thing
// happens.

// The balance changed (GameManager::AddGoldCoinNum; also its set-up, with a change of 0).
struct GoldChanged {
    int32_t gold = 0;    // the balance now
    int32_t change = 0;  // what was applied, after the balance's limits
};

// A served customer got up from its bed or pot to pay, half a second after its goods arrived.
struct CustomerServed {
    ShopType shop = ShopType::Hospital;
    engine::GameObject* customer = nullptr;  // its Customer's ServedBy() says who served it
};

enum class PlotKind { Area, Shop, Counter };

// An area, shop or counter plot unlocked, during play (a plot restored as unlocked is not one).
struct PlotUnlocked {
    PlotKind kind = PlotKind::Area;
    int shopId = 0;
    int id = 0;  // the area's, shop's or counter's id
};

// A random event was accepted, after its ad (published by the random events).
struct RandomEventAccepted {
    int eventType = 0;
};

// A blind box was opened (published by the blind boxes).
struct BlindBoxOpened {};

// A daily mission reached its goal while its reward is unclaimed: the HUD lights its mission
// marker. `mission` is the mission's index (DailyMission).
struct MissionReached {
    int mission = 0;
};

// A HUD dialog opened, or started to close (UIManager's dialog protocol).
struct DialogOpened {
    engine::Transform* root = nullptr;
};
struct DialogClosed {
    engine::Transform* root = nullptr;
};
