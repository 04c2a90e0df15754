#pragma once

#include "game/customers/Door.h"

// A sliding double door whose leaves slide along their local z. The one named "DoorMiddle",
// between the two shops, also makes the keeper put down every animal it carries whenever
// someone enters it, so animals are never carried from one shop into the other.
class DoorVertical : public Door {
  public:
    static constexpr const char* kMiddle = "DoorMiddle";

  protected:
    engine::Vector3 Axis() const override { return engine::Vector3::Forward(); }
    void Entered() override;
};
