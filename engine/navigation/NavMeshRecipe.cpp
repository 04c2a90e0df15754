#include "engine/navigation/NavMeshRecipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// A heightfield holds a pointer per cell: this cap keeps a bad size from exhausting memory.
constexpr double kMaxGridCells = 2048.0 * 2048.0;
constexpr int kMaxVertsPerPoly = 6;

bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

bool ValidSettings(const NavMeshSettings& s) {
    return Positive(s.cellSize) && Positive(s.cellHeight) && Positive(s.agentHeight) &&
           std::isfinite(s.agentRadius) && s.agentRadius >= 0 && std::isfinite(s.minIslandArea);
}

// Floor rectangles become two upward triangles each; everything else is marked afterwards.
void AddFloorTriangles(const NavMeshGeometry::Rect& r, float y, std::vector<float>& verts,
                       std::vector<int>& tris) {
    const float hx = r.sizeX * 0.5f, hz = r.sizeZ * 0.5f;
    const int base = static_cast<int>(verts.size() / 3);
    const float corners[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    for (const auto& c : corners) {
        verts.insert(verts.end(), {r.center.x + c[0], y, r.center.z + c[1]});
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddObstacles(const NavMeshGeometry& geometry, NavMeshRecipe& recipe) {
    const float y = geometry.floorY;
    int skipped = 0;
    for (const auto& b : geometry.boxes) {
        if (!Positive(b.sizeX) || !Positive(b.sizeZ) || !std::isfinite(b.yawDegrees)) {
            ++skipped;
            continue;
        }
        const Quaternion turn = Quaternion::Euler(0, b.yawDegrees, 0);
        const float hx = b.sizeX * 0.5f, hz = b.sizeZ * 0.5f;
        const Vector3 local[4] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        std::array<float, 12>& poly = recipe.boxes.emplace_back();
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = b.center + turn * local[i];
            poly[i * 3] = p.x, poly[i * 3 + 1] = y, poly[i * 3 + 2] = p.z;
        }
    }
    for (const auto& c : geometry.circles) {
        if (!Positive(c.radius)) {
            ++skipped;
            continue;
        }
        recipe.circles.push_back({c.center.x, c.center.z, c.radius});
    }
    if (skipped > 0) Log::Error("NavMesh: skipped %d empty obstacle(s)", skipped);
}

}  // namespace

std::nullopt_t NavMeshRecipe::Fail(const char* why) {
    Log::Error("NavMesh: build failed: %s", why);
    return std::nullopt;
}

std::optional<NavMeshRecipe> NavMeshRecipe::Prepare(const NavMeshGeometry& geometry,
                                                    const NavMeshSettings& settings) {
    if (!ValidSettings(settings)) return Fail("cell sizes and agent height must be positive");

    NavMeshRecipe recipe;
    const float y = recipe.floorY = geometry.floorY;
    float* bmin = recipe.bmin;
    float* bmax = recipe.bmax;
    bmin[0] = bmin[2] = INFINITY, bmin[1] = y - 1.0f;
    bmax[0] = bmax[2] = -INFINITY, bmax[1] = y + 1.0f;
    int skipped = 0;
    for (const auto& r : geometry.floors) {
        if (!Positive(r.sizeX) || !Positive(r.sizeZ) || !std::isfinite(r.center.x) ||
            !std::isfinite(r.center.z)) {
            ++skipped;
            continue;
        }
        AddFloorTriangles(r, y, recipe.verts, recipe.tris);
        bmin[0] = std::min(bmin[0], r.center.x - r.sizeX * 0.5f);
        bmin[2] = std::min(bmin[2], r.center.z - r.sizeZ * 0.5f);
        bmax[0] = std::max(bmax[0], r.center.x + r.sizeX * 0.5f);
        bmax[2] = std::max(bmax[2], r.center.z + r.sizeZ * 0.5f);
    }
    if (skipped > 0) Log::Error("NavMesh: skipped %d empty floor rectangle(s)", skipped);
    if (recipe.tris.empty()) return Fail("no floor rectangle with a positive size");

    // Half a spare cell around the floor: a floor edge on a cell boundary would be rasterised
    // into the outer cell on one side only, while an edge through cell middles grows both sides
    // alike by half a cell, which the erosion then takes off again.
    const float cs = recipe.cs = settings.cellSize;
    const float ch = recipe.ch = settings.cellHeight;
    bmin[0] -= cs * 0.5f, bmin[2] -= cs * 0.5f, bmax[0] += cs * 0.5f, bmax[2] += cs * 0.5f;
    const double cellsX = std::ceil((bmax[0] - bmin[0]) / cs);
    const double cellsZ = std::ceil((bmax[2] - bmin[2]) / cs);
    if (cellsX * cellsZ > kMaxGridCells) return Fail("floor too large for the cell size");
    // As Recast's rcCalcGridSize rounds.
    recipe.width = static_cast<int>((bmax[0] - bmin[0]) / cs + 0.5f);
    recipe.height = static_cast<int>((bmax[2] - bmin[2]) / cs + 0.5f);

    recipe.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    // The floor is flat, so the climb only has to absorb rounding.
    recipe.walkableClimb = static_cast<int>(std::floor(0.2f / ch));
    // Whole cells, rounded up so agents keep at least their radius (a float hair over an exact
    // multiple does not add a cell).
    recipe.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 0.01f));
    recipe.maxEdgeLen = static_cast<int>(12.0f / cs);
    recipe.maxSimplificationError = 1.3f;  // cells
    recipe.minRegionArea = static_cast<int>(std::max(0.0f, settings.minIslandArea) / (cs * cs));
    recipe.mergeRegionArea = static_cast<int>(4.0f / (cs * cs));
    recipe.maxVertsPerPoly = kMaxVertsPerPoly;
    recipe.detailSampleDist = 6 * cs;
    recipe.detailSampleMaxError = ch;
    recipe.agentHeight = settings.agentHeight;
    recipe.agentRadius = settings.agentRadius;

    AddObstacles(geometry, recipe);
    return recipe;
}

}  // namespace engine
