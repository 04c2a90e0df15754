#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// A waiting indicator that turns steadily about its own Z axis: half a turn every `speed`
// seconds, on real time, for ever.
class FailWait : public engine::Component {
  public:
    float speed = 1;  // seconds per half turn

    float Angle() const { return angle_; }

  protected:
    void Start() override;
    void OnDestroy() override { spin_.Kill(); }

  private:
    engine::Tween spin_;
    float angle_ = 0;
};
