#pragma once

#include <cstdint>
#include <string_view>

// What a station makes and a customer needs. A customer's need index is the type minus 1.
enum class CommodityType : int32_t { NULL_ = 0, PILL = 1, POTION = 2, BATH = 3, TAKEABATH = 4 };

constexpr std::string_view CommodityTypeName(CommodityType type) {
    switch (type) {
        case CommodityType::PILL:
            return "PILL";
        case CommodityType::POTION:
            return "POTION";
        case CommodityType::BATH:
            return "BATH";
        case CommodityType::TAKEABATH:
            return "TAKEABATH";
        default:
            return "NULL";
    }
}

enum class ShopType : int32_t { Hospital = 0, Bathe = 1 };

constexpr std::string_view ShopTypeName(ShopType type) {
    return type == ShopType::Hospital ? "Hospital" : "Bathe";
}
