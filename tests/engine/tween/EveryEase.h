#pragma once

#include "engine/tween/Ease.h"

namespace tween_test {

// Every ease the engine knows, for tests that go through them all.
constexpr engine::Ease kEveryEase[] = {
    engine::Ease::Linear,       engine::Ease::InSine,    engine::Ease::OutSine,
    engine::Ease::InOutSine,    engine::Ease::InQuad,    engine::Ease::OutQuad,
    engine::Ease::InOutQuad,    engine::Ease::InCubic,   engine::Ease::OutCubic,
    engine::Ease::InOutCubic,   engine::Ease::InQuart,   engine::Ease::OutQuart,
    engine::Ease::InOutQuart,   engine::Ease::InQuint,   engine::Ease::OutQuint,
    engine::Ease::InOutQuint,   engine::Ease::InExpo,    engine::Ease::OutExpo,
    engine::Ease::InOutExpo,    engine::Ease::InCirc,    engine::Ease::OutCirc,
    engine::Ease::InOutCirc,    engine::Ease::InElastic, engine::Ease::OutElastic,
    engine::Ease::InOutElastic, engine::Ease::InBack,    engine::Ease::OutBack,
    engine::Ease::InOutBack,    engine::Ease::InBounce,  engine::Ease::OutBounce,
    engine::Ease::InOutBounce,  engine::Ease::Flash,
};

}  // namespace tween_test
