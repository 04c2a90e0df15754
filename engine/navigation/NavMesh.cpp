#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxSearchNodes = 4096;

struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

}  // namespace

struct NavMesh::Impl {
    // Declared first so it outlives the mesh that points into it.
    std::vector<unsigned char> data;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    float floorY = 0;
    float bmin[3] = {};
    float bmax[3] = {};

    Vector3 ToWorld(const float* p) const { return {p[0], floorY, p[2]}; }

    // The nearest polygon to `p` anywhere on the mesh. The search box grows until it meets a
    // polygon, then is widened once to the distance found, since a nearer polygon may have lain
    // just outside the box's sides.
    dtPolyRef Nearest(const Vector3& p, float* out) const {
        const float center[3] = {p.x, floorY, p.z};
        const float reach = std::max({std::abs(p.x - bmin[0]), std::abs(p.x - bmax[0]),
                                      std::abs(p.z - bmin[2]), std::abs(p.z - bmax[2])}) +
                            1.0f;
        float half = 0.5f;
        while (true) {
            const float extents[3] = {half, 1.0f, half};
            dtPolyRef ref = 0;
            query->findNearestPoly(center, extents, &filter, &ref, out);
            if (ref != 0) {
                const float d = std::hypot(out[0] - p.x, out[2] - p.z);
                if (d <= half) return ref;
                half = d;
                const float wider[3] = {half, 1.0f, half};
                query->findNearestPoly(center, wider, &filter, &ref, out);
                return ref;
            }
            if (half >= reach) return 0;
            half = std::min(half * 4, reach);
        }
    }
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    impl_.reset();
    settings_ = settings;
    auto impl = std::make_unique<Impl>();
    impl->data = NavMeshBuilder::Build(geometry, settings);
    if (impl->data.empty()) return false;

    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    // No DT_TILE_FREE_DATA: the tile data belongs to `data`.
    if (!impl->mesh || !impl->query ||
        dtStatusFailed(
            impl->mesh->init(impl->data.data(), static_cast<int>(impl->data.size()), 0)) ||
        dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
        Log::Error("NavMesh: build failed: Detour could not load the tile");
        return false;
    }
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl->mesh.get())->getTile(0);
    std::copy(tile->header->bmin, tile->header->bmin + 3, impl->bmin);
    std::copy(tile->header->bmax, tile->header->bmax + 3, impl->bmax);
    impl->floorY = geometry.floorY;
    impl_ = std::move(impl);
    return true;
}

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
    if (!impl_) return;
    float start[3], goal[3];
    const dtPolyRef startRef = impl_->Nearest(from, start);
    const dtPolyRef goalRef = impl_->Nearest(to, goal);
    if (startRef == 0 || goalRef == 0) return;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    dtNavMeshQuery& query = *impl_->query;
    if (dtStatusFailed(query.findPath(startRef, goalRef, start, goal, &impl_->filter, polys,
                                      &polyCount, kMaxPathPolys)) ||
        polyCount == 0) {
        return;
    }
    // A partial corridor stops short of the goal polygon: end at its point nearest the goal.
    if (polys[polyCount - 1] != goalRef) {
        float clamped[3];
        if (dtStatusFailed(
                query.closestPointOnPoly(polys[polyCount - 1], goal, clamped, nullptr))) {
            return;
        }
        std::copy(clamped, clamped + 3, goal);
    }

    constexpr int kMaxCorners = kMaxPathPolys + 1;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(start, goal, polys, polyCount, corners, nullptr,
                                              nullptr, &cornerCount, kMaxCorners))) {
        return;
    }
    for (int i = 0; i < cornerCount; ++i) path.push_back(impl_->ToWorld(corners + i * 3));
}

bool NavMesh::NearestPoint(const Vector3& p, Vector3* out) const {
    if (!impl_) return false;
    float nearest[3];
    if (impl_->Nearest(p, nearest) == 0) return false;
    if (out) *out = impl_->ToWorld(nearest);
    return true;
}

std::vector<std::vector<Vector3>> NavMesh::Polygons() const {
    std::vector<std::vector<Vector3>> result;
    if (!impl_) return result;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh.get())->getTile(0);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        std::vector<Vector3>& outline = result.emplace_back();
        for (int j = 0; j < poly.vertCount; ++j) {
            outline.push_back(impl_->ToWorld(&tile->verts[poly.verts[j] * 3]));
        }
    }
    return result;
}

float NavMesh::WalkableArea() const {
    float area = 0;
    for (const auto& outline : Polygons()) {
        float twice = 0;
        for (size_t i = 0, n = outline.size(); i < n; ++i) {
            const Vector3& a = outline[i];
            const Vector3& b = outline[(i + 1) % n];
            twice += a.x * b.z - b.x * a.z;
        }
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

}  // namespace engine
