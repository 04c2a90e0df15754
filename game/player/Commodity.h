#pragma once

#include "engine/core/Component.h"
#include "game/core/CommodityType.h"

// Marks a commodity object with what it is; the station that hands it out sets it.
class Commodity : public engine::Component {
  public:
    CommodityType type = CommodityType::NULL_;
};
