/*
 * Implements NavMesh on the desktop with Detour. Build prepares a recipe, has NavMeshBuilder turn
 * it into tile bytes, and loads those into a mesh and a query object. The result reaches impl_
 * only after the last step has succeeded, so a failed Build leaves no mesh behind. Searches then
 * go through DetourQueries, while Polygons reads the loaded tile directly.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavQueries.h"
#include "engine/navigation/desktop/NavMeshBuilder.h"

namespace engine {

namespace {

// Size of the query's node pool. A search that uses it up ends with a partial path; the pool does
// not grow.
constexpr int kMaxSearchNodes = 4096;

struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

}  // namespace

struct DetourQueries : NavQueries {
    // Declared first so it outlives the mesh that points into it.
    std::vector<unsigned char> data;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    // The query points into the mesh. Members are destroyed in reverse order, so it goes first,
    // then the mesh, then the data.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;

    uint32_t NearestPoly(const float center[3], const float extents[3],
                         float nearest[3]) const override {
        // Stays 0, Detour's null reference, when no polygon is found within `extents` of `center`.
        dtPolyRef ref = 0;
        query->findNearestPoly(center, extents, &filter, &ref, nearest);
        return ref;
    }

    int FindPath(uint32_t startRef, uint32_t goalRef, const float start[3], const float goal[3],
                 uint32_t* polys, int maxPolys) const override {
        int count = 0;
        // An unreachable goal is not a failure: Detour then gives the polygons leading to the
        // nearest one it reached.
        if (dtStatusFailed(
                query->findPath(startRef, goalRef, start, goal, &filter, polys, &count, maxPolys)))
            return 0;
        return count;
    }

    bool ClosestPointOnPoly(uint32_t ref, const float p[3], float closest[3]) const override {
        return !dtStatusFailed(query->closestPointOnPoly(ref, p, closest, nullptr));
    }

    int StraightPath(const float start[3], const float goal[3], const uint32_t* polys,
                     int polyCount, float* corners, int maxCorners) const override {
        int count = 0;
        // The two nulls decline the per-corner flags and references. Running out of room at
        // maxCorners still counts as success, with the corners so far.
        if (dtStatusFailed(query->findStraightPath(start, goal, polys, polyCount, corners, nullptr,
                                                   nullptr, &count, maxCorners)))
            return 0;
        return count;
    }
};

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    impl_.reset();
    settings_ = settings;
    std::optional<NavMeshRecipe> recipe = NavMeshRecipe::Prepare(geometry, settings);
    if (!recipe) return false;
    auto impl = std::make_unique<DetourQueries>();
    impl->data = NavMeshBuilder::Build(*recipe);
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
    // The cast selects the public const getTile; dtNavMesh keeps its non-const overload private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl->mesh.get())->getTile(0);
    std::copy(tile->header->bmin, tile->header->bmin + 3, impl->bmin);
    std::copy(tile->header->bmax, tile->header->bmax + 3, impl->bmax);
    impl->floorY = geometry.floorY;
    impl_ = std::move(impl);
    return true;
}

std::vector<std::vector<Vector3>> NavMesh::Polygons() const {
    std::vector<std::vector<Vector3>> result;
    if (!impl_) return result;
    const auto& detour = static_cast<const DetourQueries&>(*impl_);
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(detour.mesh.get())->getTile(0);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        std::vector<Vector3>& outline = result.emplace_back();
        for (int j = 0; j < poly.vertCount; ++j) {
            // Vertices are packed as three floats, so index 5 starts at float 15. Stored heights
            // are rounded to the cell height, hence floorY in place of v[1].
            const float* v = &tile->verts[poly.verts[j] * 3];
            outline.push_back({v[0], impl_->floorY, v[2]});
        }
    }
    return result;
}

}  // namespace engine
