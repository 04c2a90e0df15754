#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenInterpolation.h"

namespace engine {

// A tween of one value reached through a getter and a setter (a position, a scale, an alpha,
// a fill fraction, a plain number). The start value is read when the tween first plays. Final:
// the step of a float one calls its Apply directly (see TweenCore::plainFloat_).
template <class T>
class ValueTweenCore final : public TweenCore {
  public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                   Ease ease)
        : TweenCore(duration, ease),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endArg_(end),
          end_(end) {
        plainFloat_ = std::is_same_v<T, float>;
    }

  protected:
    void CaptureStart() override {
        if (getter_) start_ = getter_();
        end_ = IsRelative() ? tween_detail::Offset(start_, endArg_) : endArg_;
    }

    void Apply(float eased, int loopIndex, bool /*fire*/) override {
        if (setter_) setter_(tween_detail::Interpolate(start_, end_, eased, Increments(loopIndex)));
    }

  private:
    friend class TweenCore;

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endArg_;
    T start_{};
    T end_;
};

}  // namespace engine
