#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenInterpolation.h"
#include "engine/tween/ValueTarget.h"

namespace engine {

// A tween of one value, reached either through a typed target (a plain field, a transform's
// local position, scale or rotation; see ValueTarget) or through a getter and a setter (a
// world position, an alpha behind a check, anything else). The start value is read when the
// tween first plays. Final: the step of a float or Vector3 one calls its Apply directly (see
// TweenCore::direct_).
template <class T>
class ValueTweenCore final : public TweenCore {
  public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                   Ease ease)
        : TweenCore(duration, ease),
          endArg_(end),
          end_(end),
          getter_(std::move(getter)),
          setter_(std::move(setter)) {
        MarkDirect();
    }

    ValueTweenCore(ValueTarget<T> target, T end, float duration, Ease ease)
        : TweenCore(duration, ease), target_(target), endArg_(end), end_(end) {
        MarkDirect();
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vector3>)
            laneable_ = static_cast<bool>(target_);
    }

  protected:
    void CaptureStart() override {
        if (target_)
            start_ = target_.Read();
        else if (getter_)
            start_ = getter_();
        end_ = IsRelative() ? tween_detail::Offset(start_, endArg_) : endArg_;
    }

    void Apply(float eased, int loopIndex, bool /*fire*/) override {
        if (target_)
            target_.Write(tween_detail::Interpolate(start_, end_, eased, Increments(loopIndex)));
        else if (setter_)
            setter_(tween_detail::Interpolate(start_, end_, eased, Increments(loopIndex)));
    }

  private:
    friend class TweenCore;
    friend class TweenLane;

    void MarkDirect() {
        if constexpr (std::is_same_v<T, float>) direct_ = DirectStep::Float;
        if constexpr (std::is_same_v<T, Vector3>) direct_ = DirectStep::Vector3;
    }

    // What the step touches first, together; the std::function pair is cold when a typed
    // target is set.
    ValueTarget<T> target_;
    T endArg_;
    T start_{};
    T end_;
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

}  // namespace engine
