/*
 * Converts a collider's shape into Box2D circles and polygons in the body's local frame, and
 * creates or destroys the fixtures that carry them. A variant visit picks the conversion, and
 * Build goes through MakeShapes, so both yield the same shapes in the same order. Neither clamps
 * sizes: Sanitized is a separate step, to be run on the shape beforehand.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/FloorPlane.h"

namespace engine {

namespace {

constexpr float kMinSize = 0.01f;

// NaN, infinity, zero and negative values all end up as kMinSize, so even an infinite size becomes
// tiny rather than huge.
float AtLeastMin(float value, const char* what) {
    if (std::isfinite(value) && value >= kMinSize) return value;
    Log::Warning("PhysicsWorld: collider %s %g is too small, using %g", what,
                 static_cast<double>(value), static_cast<double>(kMinSize));
    return kMinSize;
}

// Makes the Box2D shapes of a collider's shape.
struct Shaper {
    FixtureBuilder::Shapes& out;

    // Copies the shape into the next free slot without a bounds check; the three slots are exactly
    // what a lying capsule fills.
    void use(const b2Shape& shape) {
        if (shape.GetType() == b2Shape::e_circle)
            out.shapes[out.count++] = static_cast<const b2CircleShape&>(shape);
        else
            out.shapes[out.count++] = static_cast<const b2PolygonShape&>(shape);
    }

    void AddCircle(const b2Vec2& center, float radius) {
        b2CircleShape circle;
        circle.m_p = center;
        circle.m_radius = radius;
        use(circle);
    }

    void AddBox(const b2Vec2& halfExtents, const b2Vec2& center, float angle) {
        b2PolygonShape box;
        box.SetAsBox(halfExtents.x, halfExtents.y, center, angle);
        use(box);
    }

    void operator()(const BoxShape& s) {
        b2Vec2 half = FloorPlane::ToB2(s.size);
        // SetAsBox takes half extents: a size of 4 by 2 on the floor becomes 2 and 1.
        half *= 0.5f;
        AddBox(half, FloorPlane::ToB2(s.center), FloorPlane::ToB2Angle(s.yawDegrees));
    }

    void operator()(const SphereShape& s) { AddCircle(FloorPlane::ToB2(s.center), s.radius); }

    void operator()(const CapsuleShape& s) {
        b2Vec2 center = FloorPlane::ToB2(s.center);
        float halfSegment = s.height * 0.5f - s.radius;
        // Too short for a straight part, negative lengths included: the circle alone stands for
        // it.
        if (s.axis == CapsuleAxis::Y || halfSegment < kMinSize) {
            AddCircle(center, s.radius);
            return;
        }
        Vector3 along = s.axis == CapsuleAxis::X ? Vector3::Right() : Vector3::Forward();
        b2Vec2 axis = FloorPlane::ToB2(along);
        // Half the straight part along the axis, the radius across it. Along X with height 3 and
        // radius 0.5 this gives (1, 0.5), with the end circles at x = -1 and +1.
        b2Vec2 half = FloorPlane::ToB2(along * halfSegment + (Vector3::One() - along) * s.radius);
        AddBox(half, center, 0);
        AddCircle(center + halfSegment * axis, s.radius);
        AddCircle(center - halfSegment * axis, s.radius);
    }
};

struct Sanitizer {
    ColliderShape operator()(BoxShape s) const {
        s.size.x = AtLeastMin(s.size.x, "box size x");
        s.size.z = AtLeastMin(s.size.z, "box size z");
        return s;
    }
    ColliderShape operator()(SphereShape s) const {
        s.radius = AtLeastMin(s.radius, "sphere radius");
        return s;
    }
    ColliderShape operator()(CapsuleShape s) const {
        s.radius = AtLeastMin(s.radius, "capsule radius");
        // This height leaves no straight part, so the capsule becomes a circle.
        if (!std::isfinite(s.height)) s.height = 2 * s.radius;
        return s;
    }
};

}  // namespace

void FixtureBuilder::MakeShapes(const ColliderShape& shape, Shapes& out) {
    out.count = 0;
    std::visit(Shaper{out}, shape);
}

void FixtureBuilder::Build(b2Body& body, const ColliderDesc& desc, ColliderId id,
                           std::vector<b2Fixture*>& fixtures) {
    fixtures.clear();
    Shapes shapes;
    MakeShapes(desc.shape, shapes);
    for (int i = 0; i < shapes.count; ++i) {
        b2FixtureDef def;
        def.shape = &shapes.Get(i);
        def.isSensor = desc.isTrigger;
        def.friction = desc.friction;
        def.density = desc.density;
        def.restitution = 0;
        def.userData.pointer = static_cast<uintptr_t>(id);
        // CreateFixture clones the shape, so the local `shapes` may go out of scope.
        fixtures.push_back(body.CreateFixture(&def));
    }
}

// `body` must be the one the fixtures were built on. The list is cleared because its pointers
// dangle afterwards.
void FixtureBuilder::Destroy(b2Body& body, std::vector<b2Fixture*>& fixtures) {
    for (b2Fixture* f : fixtures) body.DestroyFixture(f);
    fixtures.clear();
}

ColliderShape FixtureBuilder::Sanitized(const ColliderShape& shape) {
    return std::visit(Sanitizer{}, shape);
}

}  // namespace engine
