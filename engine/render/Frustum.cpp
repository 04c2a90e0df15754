#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    auto row = [&](int r) {
        return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)};
    };
    auto w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            auto a = row(axis);
            Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float length = n.Magnitude();
            if (length > 0) {
                n = n / length;
                d /= length;
            }
            planes_[i++] = {n, d};
        }
}

bool Frustum::SeesSphere(const Vector3& centre, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, centre) + p.distance < -radius) return false;
    return true;
}

}  // namespace engine
