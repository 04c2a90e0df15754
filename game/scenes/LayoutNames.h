#pragma once

#include <string>

#include "game/scenes/Layout.h"

// The object names the scene builder gives what the layout describes, so that paths such as
// "Hospital/Area0/Counter1" or "Bathe/Mode/StationBATH" stay stable. The whole tree is in
// assets/layout/README.md.
namespace layout::names {

inline constexpr const char* kWorld = "World";
inline constexpr const char* kKeeper = "Keeper";
inline constexpr const char* kDoorMiddle = "DoorMiddle";
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kFace = "Face01";

// "Hospital" or "Bathe": the shop object, which carries ShopControl.
inline std::string ShopName(ShopKind kind) {
    return kind == ShopKind::Hospital ? "Hospital" : "Bathe";
}

// The tag and object name of a shop's counter furniture: "Bed" or "Pot".
inline std::string CounterTag(ShopKind kind) {
    return kind == ShopKind::Hospital ? "Bed" : "Pot";
}

// The enumeration name of a commodity, as the file spells it: "PILL" ... "TAKEABATH".
inline std::string CommodityName(Commodity c) {
    switch (c) {
        case Commodity::Pill:
            return "PILL";
        case Commodity::Potion:
            return "POTION";
        case Commodity::Bath:
            return "BATH";
        case Commodity::TakeABath:
            return "TAKEABATH";
    }
    return "NULL";
}

inline std::string AreaName(int id) {
    return "Area" + std::to_string(id);
}
inline std::string CounterName(int id) {
    return "Counter" + std::to_string(id);
}
inline std::string SpawnName(int i) {
    return "Spawn" + std::to_string(i);
}
inline std::string StationName(Commodity c) {
    return "Station" + CommodityName(c);
}
inline std::string WaitingSpotName(int i) {
    return "WaitingSpot" + std::to_string(i);
}
inline std::string SeatName(int i) {
    return "Seat" + std::to_string(i);
}
inline std::string HangOutName(int i) {
    return "HangOut" + std::to_string(i);
}
inline std::string WaiterName(int id) {
    return "Waiter" + std::to_string(id);
}
inline std::string SlotName(int i) {
    return "Slot" + std::to_string(i);
}
inline std::string DecorName(int i) {
    return "Decor" + std::to_string(i);
}

// "Hospital/Area0", "Hospital/Area0/Counter1".
inline std::string AreaPath(ShopKind shop, int areaId) {
    return ShopName(shop) + "/" + AreaName(areaId);
}
inline std::string CounterPath(ShopKind shop, int areaId, int counterId) {
    return AreaPath(shop, areaId) + "/" + CounterName(counterId);
}
// Things that appear with the shop hang under its "Mode": "Bathe/Mode/StationBATH".
inline std::string ShopContentPath(ShopKind shop, const std::string& child) {
    return ShopName(shop) + "/" + kMode + "/" + child;
}

}  // namespace layout::names
