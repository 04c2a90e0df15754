/*
 * Turns floor rectangles and obstacle footprints into the bytes of a single Detour tile. Control
 * runs straight down through Build: the floor becomes triangles, the triangles a heightfield, and
 * that a compact field from which obstacles are cut and the agent's radius is eroded; regions,
 * contours, polygons and detail follow, built from those results. The Recast objects sit in owning
 * pointers with matching deleters, so an early return frees whatever exists by then. Failures
 * leave through Fail, and no state is kept between calls.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// A heightfield holds a pointer per cell: this cap keeps a bad size from exhausting memory.
constexpr double kMaxGridCells = 2048.0 * 2048.0;
// Must not exceed Detour's own limit of six vertices per polygon, or dtCreateNavMeshData refuses
// the mesh.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;

// Recast reports its failures through the context; only errors are worth a line.
class BuildContext : public rcContext {
  public:
    // The flag enables the context's logging, without which doLog would not be reached.
    BuildContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Error("NavMesh: Recast: %.*s", len, msg);
    }
};

// Recast objects come from Recast's allocator, so each needs its matching rcFree function; a plain
// delete would not fit.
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

// Returns the empty vector so that a failing step can log and leave in one statement.
std::vector<unsigned char> Fail(const char* why) {
    Log::Error("NavMesh: build failed: %s", why);
    return {};
}

// The comparison alone turns away NaN, but infinity would pass without isfinite.
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

// A radius of zero is accepted and erodes nothing; a negative island area is accepted too and
// counts as zero in Build.
bool ValidSettings(const NavMeshSettings& s) {
    return Positive(s.cellSize) && Positive(s.cellHeight) && Positive(s.agentHeight) &&
           std::isfinite(s.agentRadius) && s.agentRadius >= 0 && std::isfinite(s.minIslandArea);
}

// Floor rectangles become two upward triangles each; everything else is marked afterwards.
void AddFloorTriangles(const NavMeshGeometry::Rect& r, float y, std::vector<float>& verts,
                       std::vector<int>& tris) {
    const float hx = r.sizeX * 0.5f, hz = r.sizeZ * 0.5f;
    // Indices continue after the vertices already stored: for a second rectangle 12 floats make
    // base 4, and its triangles are 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(verts.size() / 3);
    const float corners[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    for (const auto& c : corners) {
        verts.insert(verts.end(), {r.center.x + c[0], y, r.center.z + c[1]});
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                                 const NavMeshSettings& settings) {
    if (!ValidSettings(settings)) return Fail("cell sizes and agent height must be positive");

    const float y = geometry.floorY;
    std::vector<float> verts;
    std::vector<int> tris;
    // The x and z bounds start inside out, so the first usable rectangle sets them. The height
    // range is fixed at one unit either side of the floor, the same band the obstacle cuts use.
    float bmin[3] = {INFINITY, y - 1.0f, INFINITY};
    float bmax[3] = {-INFINITY, y + 1.0f, -INFINITY};
    int skipped = 0;
    for (const auto& r : geometry.floors) {
        // Checked before the rectangle touches the bounds, since one infinite centre would spoil
        // the grid for all the others.
        if (!Positive(r.sizeX) || !Positive(r.sizeZ) || !std::isfinite(r.center.x) ||
            !std::isfinite(r.center.z)) {
            ++skipped;
            continue;
        }
        AddFloorTriangles(r, y, verts, tris);
        bmin[0] = std::min(bmin[0], r.center.x - r.sizeX * 0.5f);
        bmin[2] = std::min(bmin[2], r.center.z - r.sizeZ * 0.5f);
        bmax[0] = std::max(bmax[0], r.center.x + r.sizeX * 0.5f);
        bmax[2] = std::max(bmax[2], r.center.z + r.sizeZ * 0.5f);
    }
    if (skipped > 0) Log::Error("NavMesh: skipped %d empty floor rectangle(s)", skipped);
    // Also keeps the still infinite starting bounds from reaching the grid arithmetic.
    if (tris.empty()) return Fail("no floor rectangle with a positive size");

    // Half a spare cell around the floor: a floor edge on a cell boundary would be rasterised
    // into the outer cell on one side only, while an edge through cell middles grows both sides
    // alike by half a cell, which the erosion below then takes off again.
    const float cs = settings.cellSize, ch = settings.cellHeight;
    // With cells of 0.1, a floor from -5 to 5 gets bounds of -5.05 to 5.05, about 101 cells, and
    // its edge at -5 runs through the middle of the first cell.
    bmin[0] -= cs * 0.5f, bmin[2] -= cs * 0.5f, bmax[0] += cs * 0.5f, bmax[2] += cs * 0.5f;
    int width = 0, height = 0;
    // Counted in double and checked before any conversion to int, which a huge floor could
    // overflow. rcCalcGridSize rounds to nearest, so it does not exceed these rounded-up counts.
    const double cellsX = std::ceil((bmax[0] - bmin[0]) / cs);
    const double cellsZ = std::ceil((bmax[2] - bmin[2]) / cs);
    if (cellsX * cellsZ > kMaxGridCells) return Fail("floor too large for the cell size");
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.width = width;
    cfg.height = height;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    // The floor is flat, so the climb only has to absorb rounding.
    cfg.walkableClimb = static_cast<int>(std::floor(0.2f / ch));
    // Whole cells, rounded up so agents keep at least their radius (a float hair over an exact
    // multiple does not add a cell).
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 0.01f));
    // World length turned into cells: 120 for cells of 0.1. Longer edges along the mesh border are
    // split.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;  // cells
    // Region sizes are counted in cells, hence the division by the area of one cell: 0.25 with
    // cells of 0.1 is about 25.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, settings.minIslandArea) / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(4.0f / (cs * cs));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    // Unlike the cell counts above, both detail values are in world units.
    cfg.detailSampleDist = 6 * cs;
    cfg.detailSampleMaxError = ch;

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch)) {
        return Fail("could not allocate the heightfield");
    }
    const int triCount = static_cast<int>(tris.size() / 3);
    // Triangles are marked walkable outright; a flat floor needs no slope test.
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
    // The compact field holds its own spans, and the later steps read that one, so the larger
    // field can go early.
    solid.reset();

    // Recast voxelises surfaces, not solids, so an obstacle is a footprint cut out of the floor
    // rather than a raised box; erosion then keeps the agent's radius from every cut.
    skipped = 0;
    for (const auto& b : geometry.boxes) {
        if (!Positive(b.sizeX) || !Positive(b.sizeZ) || !std::isfinite(b.yawDegrees)) {
            ++skipped;
            continue;
        }
        // Corners are turned about the box's centre and then set to floor height, so the centre's
        // y has no effect. A box of 2 by 1 at 90 degrees covers 1 along x and 2 along z.
        const Quaternion turn = Quaternion::Euler(0, b.yawDegrees, 0);
        const float hx = b.sizeX * 0.5f, hz = b.sizeZ * 0.5f;
        const Vector3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = b.center + turn * local[i];
            poly[i * 3] = p.x, poly[i * 3 + 1] = y, poly[i * 3 + 2] = p.z;
        }
        rcMarkConvexPolyArea(&ctx, poly, 4, y - 1.0f, y + 1.0f, RC_NULL_AREA, *chf);
    }
    for (const auto& c : geometry.circles) {
        if (!Positive(c.radius)) {
            ++skipped;
            continue;
        }
        // Starts one unit below the floor and reaches 2 up, matching the band of the box cuts.
        const float base[3] = {c.center.x, y - 1.0f, c.center.z};
        rcMarkCylinderArea(&ctx, base, c.radius, 2.0f, RC_NULL_AREA, *chf);
    }
    if (skipped > 0) Log::Error("NavMesh: skipped %d empty obstacle(s)", skipped);

    // Erosion must follow the cuts, or agents would get no clearance from obstacles: a radius of
    // 0.35 with cells of 0.1 takes off 4 cells. The regions grow from the distance field, so that
    // comes first. The border size is 0 because the tile has no neighbours.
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
    // Samples heights from the compact field again, which is why that field is kept alive this
    // long.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Fail("could not build the detail mesh");
    }
    // Caught here to give the real reason, as Detour would refuse an empty mesh with a less
    // telling message.
    if (mesh->npolys == 0) return Fail("nothing walkable is left once obstacles are cut out");

    // The default query filter rejects polygons whose flags are all zero.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_NULL_AREA ? 0 : kWalkableFlag;
    }

    // The parameters borrow the arrays of mesh and detail, so both must live until
    // dtCreateNavMeshData returns. Fields left at zero place the tile at grid position 0, 0
    // without off-mesh connections.
    dtNavMeshCreateParams params{};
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
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    // Detour wants world units, so the whole-cell climb is scaled back: 4 cells of 0.05 give 0.2.
    params.walkableClimb = cfg.walkableClimb * ch;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cs;
    params.ch = ch;
    // The bounding volume tree lets Detour find polygons near a point without testing them all.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Fail("Detour rejected the polygon mesh (too many vertices for one tile?)");
    }
    // Detour hands over a buffer from its own allocator; copying it into the vector frees callers
    // from that, and the original must go back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace engine
