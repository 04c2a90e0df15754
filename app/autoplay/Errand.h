#pragma once

#include <string>

#include "game/core/CommodityType.h"

namespace engine {
class GameObject;
}
class BuildControl;
class CommodityControl;
class ResetControl;
class ServiceDeskControl;
class Table;

// One thing the bot sets out to do: walk somewhere and do what a player does there. The player
// (SteadyPlayer) chains errands into a job; the runner (ErrandRunner) walks and watches.
struct Errand {
    enum class Kind {
        PickUp,    // stand by a waiting animal until it is in the keeper's arms
        Seat,      // touch a free bed of the top animal's shop: the animal lies down on it
        Fetch,     // stand at a station until the tray holds `count` of its commodity
        Serve,     // stand at a bed's foot until its patient's bubble goes
        Collect,   // touch a money table: its coins fly to the keeper
        Buy,       // stand on a price tag while the gold drains into it
        OpenDesk,  // walk onto a service desk: its hiring dialog opens
        Hire,      // in the open hiring dialog, press the hire button of row `slot`
        Tap,       // press the button at `button`
        Stand,     // stand still for `seconds`
    };

    Kind kind = Kind::Stand;
    const engine::GameObject* animal = nullptr;  // PickUp
    const ResetControl* bed = nullptr;           // Seat (empty: any free bed), Serve
    const CommodityControl* station = nullptr;   // Fetch
    CommodityType type = CommodityType::NULL_;   // Fetch
    int count = 0;                               // Fetch: how many on the tray in all; Hire: 0
                                                 // only reads the prices
    int slot = -1;                               // Hire: the waiter's row (-1: the cheapest)
    const Table* table = nullptr;                // Collect
    const BuildControl* plot = nullptr;          // Buy
    const ServiceDeskControl* desk = nullptr;    // OpenDesk, Hire
    std::string button;                          // Tap
    double seconds = 0;                          // Stand

    static Errand Standing(double seconds) {
        Errand e;
        e.seconds = seconds;
        return e;
    }
    static Errand Tapping(std::string path) {
        Errand e;
        e.kind = Kind::Tap;
        e.button = std::move(path);
        return e;
    }
};
