#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/scenes/Layout.h"

// Reads one entry of the layout's "shops" list: the shop plot, its furniture and nodes, and its
// areas with their counters. Checks each value on its own; LayoutValidator checks how entries
// fit together.
class ShopLayoutParser {
  public:
    static bool Parse(const nlohmann::ordered_json& value, const std::string& path,
                      std::string& error, layout::Shop& shop);
};
