#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

enum class WaitStates : int32_t { No = 0, Yes = 1 };

// A waiting spot of a shop's queue. Spots 0 to 2 are taken by one customer each; the last
// spot is the overflow spot, never taken, which jitters around its own place for every
// customer sent to it.
class Wait : public engine::Component {
  public:
    WaitStates state = WaitStates::No;

    // Where the spot was placed in the scene, before any jitter.
    engine::Vector3 HomePosition() const { return homePosition_; }
    // Moves the spot to its home position plus `offset`.
    void Jitter(const engine::Vector3& offset);

  protected:
    void Awake() override;

  private:
    engine::Vector3 homePosition_;
};
