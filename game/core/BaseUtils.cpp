/*
 * Samples a quadratic Bezier arc between two points, raised along y in the middle, at equal steps
 * of the curve parameter.
 */
#include "game/core/BaseUtils.h"

using engine::Vector3;

std::array<Vector3, BaseUtils::kBallPathPoints> BaseUtils::CreateBallPath(Vector3 start,
                                                                          Vector3 end,
                                                                          float height) {
    // Raising the control point by `height` lifts the curve's top by half of it.
    Vector3 center = (start + end) * 0.5f + Vector3(0, height, 0);
    std::array<Vector3, kBallPathPoints> path;
    // Starts at 1, so the start point itself is left out and the last sample, at t = 1, is the end
    // point.
    for (int k = 1; k <= kBallPathPoints; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(kBallPathPoints);
        path[k - 1] = GetBezierPoint(t, start, center, end);
    }
    return path;
}

Vector3 BaseUtils::GetBezierPoint(float t, Vector3 start, Vector3 center, Vector3 end) {
    // The three weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    float u = 1.0f - t;
    float a = u * u;
    float b = 2.0f * t * u;
    float c = t * t;
    return {a * start.x + b * center.x + c * end.x, a * start.y + b * center.y + c * end.y,
            a * start.z + b * center.z + c * end.z};
}
