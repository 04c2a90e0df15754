/*
 * Records quads and radial fills as triangles in one shared vertex array, cut into runs that each
 * need a single texture and clip. The Draw overloads wrap their position in a Placement and end in
 * Add, which chooses triangles in the unit square, maps them to their place and extends or opens a
 * run. World runs are also gathered into groups, each with an anchor to sort by. The clip stack
 * and the group depth carry over from call to call until they are popped, ended or cleared.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

// Where the unit square (0..1, y up) of an item lands.
struct QuadBatch::Placement {
    // Decides which fields below count: screen, anchor with local, or world.
    enum class Kind { Screen, Billboard, WorldCorners };
    explicit Placement(Kind k) : kind(k) {}

    static Placement OnScreen(const std::array<Vector2, 4>& corners) {
        Placement place(Kind::Screen);
        place.screen = corners;
        return place;
    }
    static Placement FacingCamera(const Vector3& anchor, const Rect& local) {
        Placement place(Kind::Billboard);
        place.anchor = anchor;
        place.local = local;
        return place;
    }
    static Placement InWorld(const std::array<Vector3, 4>& corners) {
        Placement place(Kind::WorldCorners);
        place.world = corners;
        return place;
    }

    Kind kind;
    std::array<Vector2, 4> screen{};
    std::array<Vector3, 4> world{};
    Vector3 anchor;
    Rect local;

    // Bilinear over lower-left, lower-right, upper-right, upper-left.
    template <class V>
    static V Lerp4(const std::array<V, 4>& c, float sx, float sy) {
        // For example, sx = 0.5 and sy = 1 give the midpoint of the upper edge.
        V bottom = c[0] + (c[1] - c[0]) * sx;
        V top = c[3] + (c[2] - c[3]) * sx;
        return bottom + (top - bottom) * sy;
    }

    // A billboard keeps its anchor as base and its local position as offset, because the camera's
    // right and up are not known while recording. The other kinds are fully placed here and need
    // no offset.
    void Map(float sx, float sy, Vector3& base, Vector2& offset) const {
        switch (kind) {
            case Kind::Screen: {
                Vector2 p = Lerp4(screen, sx, sy);
                base = {p.x, p.y, 0};
                offset = {};
                break;
            }
            case Kind::Billboard:
                base = anchor;
                offset = {local.x + local.width * sx, local.y + local.height * sy};
                break;
            case Kind::WorldCorners:
                base = Lerp4(world, sx, sy);
                offset = {};
                break;
        }
    }

    // The point a lone world quad is sorted by: the billboard's anchor or the mean of the four
    // corners. Meaningless for screen placements, which leave world unset.
    Vector3 Anchor() const {
        if (kind == Kind::Billboard) return anchor;
        return (world[0] + world[1] + world[2] + world[3]) * 0.25f;
    }
};

namespace {

std::array<Vector2, 4> Corners(const Rect& r) {
    return {Vector2{r.x, r.y}, Vector2{r.XMax(), r.y}, Vector2{r.XMax(), r.YMax()},
            Vector2{r.x, r.YMax()}};
}

// The fan of a radial fill in unit-square coordinates (y up): the centre, then the outline
// points in the order of the sweep. Angles run clockwise from 12 o'clock.
std::vector<Vector2> RadialOutline(const RadialFill& fill) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180;
    // Indexed by RadialFill::Start, so the order must match that enumeration.
    static constexpr float kStartAngle[] = {180, 90, 0, 270};  // bottom, right, top, left
    float start = kStartAngle[static_cast<int>(fill.start)];
    float sweep = fill.fraction * 360;
    float turn = fill.clockwise ? 1.f : -1.f;
    // How far into the sweep each corner lies; the outline bends at those inside it.
    std::vector<float> steps{0};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Degrees from the start to the corner in the direction of the turn; adding 720 keeps the
        // argument of fmod positive. Starting right (90) and turning counter-clockwise, the corner
        // at 135 gives (-45 + 720) mod 360 = 315.
        float along = std::fmod((corner - start) * turn + 720, 360.f);
        if (along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    // The end of the sweep exceeds each corner kept, so appending it preserves the order. A
    // clockwise quarter from the top has steps 0, 45, 90 and so yields two triangles.
    steps.push_back(sweep);
    std::vector<Vector2> points{{0.5f, 0.5f}};
    for (float step : steps) {
        float a = (start + step * turn) * kDeg;
        Vector2 d{std::sin(a), std::cos(a)};
        // Stretches the direction until its larger component is 0.5, which puts the point on the
        // square's edge instead of a circle. At 45 degrees reach is about 0.707 and the point is
        // the corner (1, 1).
        float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        points.push_back(Vector2{0.5f, 0.5f} + d * reach);
    }
    return points;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not overlap get size zero, not a negative one: x spans 0..10 and 20..30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

}  // namespace

void QuadBatch::Add(const Placement& place, const RadialFill& fill, const Rect& uv,
                    const Texture& texture, const Color& color) {
    // Invisible items leave before anything is recorded, so they add no group and do not count as
    // items.
    if (color.a <= 0) return;
    std::vector<Vector2> triangles;  // unit-square points, three per triangle
    if (fill.fraction >= 1) {
        triangles = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    } else {
        // Written as a negation so that NaN is rejected along with zero and negative fractions.
        if (!(fill.fraction > 0)) return;
        std::vector<Vector2> fan = RadialOutline(fill);
        for (size_t i = 1; i + 1 < fan.size(); ++i)
            triangles.insert(triangles.end(), {fan[0], fan[i], fan[i + 1]});
    }
    ++items_;

    bool screen = place.kind == Placement::Kind::Screen;
    auto& runs = screen ? screenRuns_ : worldRuns_;
    // Outside a group, each world item opens its own. This happens before its run exists, so
    // firstRun is the index that run will get; endRun is set at the end of Add.
    if (!screen && groupDepth_ == 0)
        groups_.push_back({place.Anchor(), static_cast<uint32_t>(runs.size()), 0});
    bool clipped = screen && !clips_.empty();
    Rect clip = clipped ? clips_.back() : Rect{};
    uint32_t first = static_cast<uint32_t>(vertices_.size());
    uint32_t packed = color.ToRgba8();
    for (const Vector2& s : triangles) {
        Vertex v;
        place.Map(s.x, s.y, v.base, v.offset);
        // Image rows count downwards while the unit square's y points up, hence 1 - s.y: with the
        // full uv rectangle, the lower-left corner (0, 0) gets v = 1, the bottom of the image.
        v.uv = {uv.x + uv.width * s.x, uv.y + uv.height * (1 - s.y)};
        v.color = packed;
        vertices_.push_back(v);
    }
    uint32_t count = static_cast<uint32_t>(triangles.size());

    // A world run may grow only inside the current group, since sharing one with the previous
    // group would tie it to two anchors. If firstRun is 3 and there are 3 runs, the group has none
    // yet and must open its own.
    bool mayMerge = !runs.empty() && (screen || runs.size() > groups_.back().firstRun);
    Run* last = mayMerge ? &runs.back() : nullptr;
    // The vertices must also be adjacent: screen and world items share vertices_, so a world item
    // recorded between two screen items splits their run.
    if (last && last->texture == texture.id && last->clipped == clipped && last->clip == clip &&
        last->first + last->count == first) {
        last->count += count;
    } else {
        runs.push_back({texture.id, first, count, clipped, clip});
    }
    // endRun is one past the group's last run.
    if (!screen) groups_.back().endRun = static_cast<uint32_t>(runs.size());
}

void QuadBatch::DrawScreenQuad(const Rect& rect, const Rect& uv, const Texture& texture,
                               const Color& color) {
    DrawScreenQuad(Corners(rect), uv, texture, color);
}

void QuadBatch::DrawScreenRect(const Rect& rect, const Color& color) {
    DrawScreenQuad(rect, Rect::Unit(), Texture{}, color);
}

void QuadBatch::DrawScreenQuad(const std::array<Vector2, 4>& corners, const Rect& uv,
                               const Texture& texture, const Color& color) {
    // The 1 converts implicitly to a RadialFill, for which Add emits two plain triangles instead
    // of a fan.
    DrawScreenRadial(corners, uv, texture, color, 1);
}

void QuadBatch::DrawScreenRadial(const Rect& rect, const Rect& uv, const Texture& texture,
                                 const Color& color, const RadialFill& fill) {
    DrawScreenRadial(Corners(rect), uv, texture, color, fill);
}

void QuadBatch::DrawScreenRadial(const std::array<Vector2, 4>& corners, const Rect& uv,
                                 const Texture& texture, const Color& color,
                                 const RadialFill& fill) {
    Add(Placement::OnScreen(corners), fill, uv, texture, color);
}

void QuadBatch::PushClip(const Rect& rect) {
    // Entries are stored already intersected, so Add needs only the top one and a pop restores the
    // enclosing clip.
    clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void QuadBatch::PopClip() {
    assert(!clips_.empty() && "PopClip without PushClip");
    // With NDEBUG the assert is gone, and pop_back on an empty vector would be undefined.
    if (!clips_.empty()) clips_.pop_back();
}

void QuadBatch::DrawWorldQuad(const Vector3& centre, const Vector2& size, const Rect& uv,
                              const Texture& texture, const Color& color) {
    DrawWorldQuad(centre, Rect::FromCentre({}, size), uv, texture, color);
}

void QuadBatch::DrawWorldQuad(const Vector3& anchor, const Rect& local, const Rect& uv,
                              const Texture& texture, const Color& color) {
    DrawWorldRadial(anchor, local, uv, texture, color, 1);
}

void QuadBatch::DrawWorldRadial(const Vector3& anchor, const Rect& local, const Rect& uv,
                                const Texture& texture, const Color& color,
                                const RadialFill& fill) {
    Add(Placement::FacingCamera(anchor, local), fill, uv, texture, color);
}

void QuadBatch::DrawWorldQuad(const std::array<Vector3, 4>& corners, const Rect& uv,
                              const Texture& texture, const Color& color) {
    DrawWorldRadial(corners, uv, texture, color, 1);
}

void QuadBatch::DrawWorldRadial(const std::array<Vector3, 4>& corners, const Rect& uv,
                                const Texture& texture, const Color& color,
                                const RadialFill& fill) {
    Add(Placement::InWorld(corners), fill, uv, texture, color);
}

void QuadBatch::BeginWorldGroup(const Vector3& anchor) {
    if (groupDepth_++ > 0) return;  // a nested canvas sorts with its outer one
    uint32_t run = static_cast<uint32_t>(worldRuns_.size());
    // Starts as an empty range; Add moves endRun forward as runs arrive.
    groups_.push_back({anchor, run, run});
}

void QuadBatch::EndWorldGroup() {
    assert(groupDepth_ > 0 && "EndWorldGroup without BeginWorldGroup");
    if (groupDepth_ > 0) --groupDepth_;
}

// Also drops clips and groups left open, so they cannot affect the next recording. The vectors
// keep their capacity for reuse.
void QuadBatch::Clear() {
    vertices_.clear();
    screenRuns_.clear();
    worldRuns_.clear();
    groups_.clear();
    clips_.clear();
    groupDepth_ = 0;
    items_ = 0;
}

}  // namespace engine
