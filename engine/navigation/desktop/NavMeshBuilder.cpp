/*
 * Turns a recipe's floor triangles and obstacle footprints into the bytes of one Detour tile. The
 * data goes through Recast's stages in a fixed order: heightfield, compact heightfield, cut-outs
 * and erosion, regions, contours, polygons, detail mesh, and finally Detour's packing. Each stage
 * works on what earlier ones produced, so the first failure ends the build through Fail with an
 * empty vector. The intermediate objects sit in unique_ptrs, which release them on those early
 * returns too.
 */
#include "engine/navigation/desktop/NavMeshBuilder.h"
#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <memory>

namespace engine {

namespace {

// Recast reports its failures through the context; only errors are worth a line.
class BuildContext : public rcContext {
  public:
    // True enables logging; otherwise rcContext drops messages before doLog sees them.
    BuildContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Error("NavMesh: Recast: %.*s", len, msg);
    }
};

// Recast creates these objects with its own allocator, so each type needs its matching free
// function rather than delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Returning the empty result lets a stage report and leave in one statement.
std::vector<unsigned char> Fail(const char* why) {
    NavMeshRecipe::Fail(why);
    return {};
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshRecipe& recipe) {
    rcConfig cfg{};
    cfg.cs = recipe.cs;
    cfg.ch = recipe.ch;
    cfg.width = recipe.width;
    cfg.height = recipe.height;
    rcVcopy(cfg.bmin, recipe.bmin);
    rcVcopy(cfg.bmax, recipe.bmax);
    cfg.walkableHeight = recipe.walkableHeight;
    cfg.walkableClimb = recipe.walkableClimb;
    cfg.walkableRadius = recipe.walkableRadius;
    cfg.maxEdgeLen = recipe.maxEdgeLen;
    cfg.maxSimplificationError = recipe.maxSimplificationError;
    cfg.minRegionArea = recipe.minRegionArea;
    cfg.mergeRegionArea = recipe.mergeRegionArea;
    cfg.maxVertsPerPoly = recipe.maxVertsPerPoly;
    cfg.detailSampleDist = recipe.detailSampleDist;
    cfg.detailSampleMaxError = recipe.detailSampleMaxError;
    const float y = recipe.floorY;
    const std::vector<float>& verts = recipe.verts;
    const std::vector<int>& tris = recipe.tris;

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return Fail("could not allocate the heightfield");
    }
    // Three indices make a triangle, so 12 indices give 4. All triangles start walkable, with no
    // slope test; obstacles are taken out later.
    const int triCount = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(triCount, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), triCount, *solid, cfg.walkableClimb)) {
        return Fail("could not rasterise the floor");
    }

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return Fail("could not build the compact heightfield");
    }
    // Later stages read only the compact heightfield, so this memory can go back early.
    solid.reset();

    // Recast voxelises surfaces, not solids, so an obstacle is a footprint cut out of the floor
    // rather than a raised box; erosion then keeps the agent's radius from every cut.
    for (const auto& box : recipe.boxes) {
        // The band of one unit either side of the floor catches its cells despite height rounding:
        // with floorY 2 it covers 1 to 3.
        rcMarkConvexPolyArea(&ctx, box.data(), 4, y - 1.0f, y + 1.0f, RC_NULL_AREA, *chf);
    }
    for (const auto& [x, z, radius] : recipe.circles) {
        // The base lies one unit below the floor and the height is 2, giving the same band as the
        // boxes.
        const float base[3] = {x, y - 1.0f, z};
        rcMarkCylinderArea(&ctx, base, radius, 2.0f, RC_NULL_AREA, *chf);
    }

    // The order matters: erosion must follow the cuts to keep clear of them, and the regions are
    // grown from the distance field. The 0 is the border size; a lone tile has no neighbours to
    // overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail("could not partition the walkable area");
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail("could not trace the contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        return Fail("could not build the polygons");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Fail("could not build the detail mesh");
    }
    // The stages above can succeed with no polygons at all, so this case needs its own test.
    if (mesh->npolys == 0) return Fail("nothing walkable is left once obstacles are cut out");

    // The default query filter rejects polygons whose flags are all zero.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_NULL_AREA ? 0 : NavMeshRecipe::kWalkableFlag;
    }

    dtNavMeshCreateParams params{};
    // These pointers are borrowed: mesh and detail must stay alive until dtCreateNavMeshData
    // returns.
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, while cfg counts cells. The climb is therefore
    // scaled back: 2 cells of height 0.2 give 0.4.
    params.walkableHeight = recipe.agentHeight;
    params.walkableRadius = recipe.agentRadius;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets nearest-polygon lookups skip most of the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Fail("Detour rejected the polygon mesh (too many vertices for one tile?)");
    }
    // Copied so that the caller owns a plain vector; Detour's buffer must go back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace engine
