#pragma once

#include "engine/tween/TweenCore.h"

namespace engine {

// A tween with no target: only time passes. Delayed calls are made of it.
class IntervalTweenCore : public TweenCore {
  public:
    explicit IntervalTweenCore(float duration) : TweenCore(duration, Ease::Linear) {}

  protected:
    void CaptureStart() override {}
    void Apply(float, int, bool) override {}
};

}  // namespace engine
