/*
 * Finds nearest points and walking paths through the NavQueries object in impl_. FindPath first
 * asks the stored paths, and on a miss runs Search, which snaps both ends to polygons, finds a
 * corridor of polygons between them and reduces it to corners. Results are laid at floorY,
 * whatever height the query had. Without impl_, queries report failure or leave the path empty.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavQueries.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 512;

// The nearest polygon to `p` anywhere on the mesh. The search box grows until it meets a
// polygon, then is widened once to the distance found, since a nearer polygon may have lain
// just outside the box's sides.
uint32_t Nearest(const NavQueries& q, const Vector3& p, float* out) {
    // The height of `p` is ignored: the search is centred on the floor, and distances below are
    // measured in x and z only.
    const float center[3] = {p.x, q.floorY, p.z};
    // A box of this half size covers the mesh bounds from wherever `p` lies. For bounds 0 to 10 on
    // both axes and `p` at x = -5, z = 5, the farthest side is 15 away, so reach is 16.
    const float reach = std::max({std::abs(p.x - q.bmin[0]), std::abs(p.x - q.bmax[0]),
                                  std::abs(p.z - q.bmin[2]), std::abs(p.z - q.bmax[2])}) +
                        1.0f;
    float half = 0.5f;
    while (true) {
        const float extents[3] = {half, 1.0f, half};
        if (uint32_t ref = q.NearestPoly(center, extents, out); ref != 0) {
            const float d = std::hypot(out[0] - p.x, out[2] - p.z);
            // Anything outside the box is farther than `half`, so a hit within that distance is
            // the nearest. A hit near the box's corner may be 0.6 away with `half` at 0.5, while
            // another polygon lies 0.55 away straight to the side.
            if (d <= half) return ref;
            half = d;
            const float wider[3] = {half, 1.0f, half};
            return q.NearestPoly(center, wider, out);
        }
        if (half >= reach) return 0;
        // With a reach of 16 the half sizes tried are 0.5, 2, 8 and 16. The cap makes the last try
        // cover the whole mesh before giving up.
        half = std::min(half * 4, reach);
    }
}

// The search itself, into the empty `path`.
void Search(const NavQueries& q, const Vector3& from, const Vector3& to,
            std::vector<Vector3>& path) {
    float start[3], goal[3];
    const uint32_t startRef = Nearest(q, from, start);
    const uint32_t goalRef = Nearest(q, to, goal);
    // Returning early leaves `path` empty, which callers read as no path.
    if (startRef == 0 || goalRef == 0) return;

    uint32_t polys[kMaxPathPolys];
    const int polyCount = q.FindPath(startRef, goalRef, start, goal, polys, kMaxPathPolys);
    if (polyCount == 0) return;
    // A partial corridor stops short of the goal polygon: end at its point nearest the goal.
    if (polys[polyCount - 1] != goalRef) {
        float clamped[3];
        if (!q.ClosestPointOnPoly(polys[polyCount - 1], goal, clamped)) return;
        std::copy(clamped, clamped + 3, goal);
    }

    // A corridor of n polygons has n - 1 crossings. A corner at each, plus the start and the goal,
    // makes n + 1.
    constexpr int kMaxCorners = kMaxPathPolys + 1;
    float corners[kMaxCorners * 3];
    const int cornerCount = q.StraightPath(start, goal, polys, polyCount, corners, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.push_back({corners[i * 3], q.floorY, corners[i * 3 + 2]});
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::IsValid() const {
    return impl_ != nullptr;
}

std::vector<Vector3> NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
    std::vector<Vector3> path;
    FindPath(from, to, path);
    return path;
}

void NavMesh::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& path) const {
    path.clear();
    // The pointer is not const because Store changes the kept paths, so this const method still
    // alters state shared by later calls.
    NavQueries* q = impl_.get();
    if (!q || q->paths.Find(from, to, q->floorY, path)) return;
    Search(*q, from, to, path);
    // Empty results are handed over too, not only paths that were found.
    q->paths.Store(from, to, path);
}

bool NavMesh::NearestPoint(const Vector3& p, Vector3* out) const {
    const NavQueries* q = impl_.get();
    if (!q) return false;
    float nearest[3];
    if (Nearest(*q, p, nearest) == 0) return false;
    // `out` may be null when the caller only wants to know whether a point exists.
    if (out) *out = {nearest[0], q->floorY, nearest[2]};
    return true;
}

float NavMesh::WalkableArea() const {
    float area = 0;
    for (const auto& outline : Polygons()) {
        float twice = 0;
        for (size_t i = 0, n = outline.size(); i < n; ++i) {
            const Vector3& a = outline[i];
            const Vector3& b = outline[(i + 1) % n];
            // Shoelace sum, with the modulo above closing the outline. A 2 by 3 rectangle from the
            // origin adds 0, 6, 6 and 0, so `twice` is 12 and the area 6.
            twice += a.x * b.z - b.x * a.z;
        }
        // The sign depends on the winding. Taking the absolute value per polygon keeps outlines
        // wound in opposite ways from cancelling out.
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

}  // namespace engine
