#pragma once

#include <array>

#include "engine/math/Vector3.h"

// Small static helpers shared by the flights of commodities and coins.
class BaseUtils {
  public:
    static constexpr int kBallPathPoints = 20;

    // An arc of 20 points from just after `start` to exactly `end`, bulging `height` / 2 above the
    // straight line along +y of the space the points are given in. The caller tweens through it.
    static std::array<engine::Vector3, kBallPathPoints> CreateBallPath(engine::Vector3 start,
                                                                       engine::Vector3 end,
                                                                       float height);

    // One point of the quadratic Bezier curve through `start` and `end` with control `center`.
    static engine::Vector3 GetBezierPoint(float t, engine::Vector3 start, engine::Vector3 center,
                                          engine::Vector3 end);
};
