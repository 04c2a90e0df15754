#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// The gold value of one coin, fixed when the coin is dropped.
class Price : public engine::Component {
  public:
    int32_t price = 0;
};
