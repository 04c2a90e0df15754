/*
 * Implements NavMesh in the browser by driving the library through EM_JS functions. Build flattens
 * a recipe into floats; RecastBuild runs the pipeline and files the mesh, its query and some
 * reusable scratch objects in a table on Module. C++ keeps only the index, as a handle, which
 * RecastWasmQueries passes along with each query and gives back in its destructor. Pointers arrive
 * as byte addresses in the game's heap, so the scripts shift them right by two to index HEAPF32 or
 * HEAP32. Polygon references cross as signed ints, and >>> 0 makes them unsigned again.
 */
#include <emscripten.h>

#include <array>
#include <cstdio>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshRecipe.h"
#include "engine/navigation/NavQueries.h"

// The browser's navigation: npm's @recast-navigation/wasm, a WebAssembly build of Recast and
// Detour with a JavaScript interface, running as a module of its own beside the game. The page
// loads it before the game starts and leaves it in globalThis.critterRecast (app/web/pre.js).
// The game's memory and the library's are apart, so every call copies its numbers across.

namespace {

// The recipe's numbers in the order the builder below reads them.
std::array<float, 24> RecipeNumbers(const engine::NavMeshRecipe& r) {
    // RecastBuild reads these by position, so a change here must be matched there: floorY is n[0],
    // cs is n[9] and the walkable flag is n[23]. Whole numbers travel as floats, which hold them
    // exactly up to 16777216.
    return {r.floorY,
            r.bmin[0],
            r.bmin[1],
            r.bmin[2],
            r.bmax[0],
            r.bmax[1],
            r.bmax[2],
            static_cast<float>(r.width),
            static_cast<float>(r.height),
            r.cs,
            r.ch,
            static_cast<float>(r.walkableHeight),
            static_cast<float>(r.walkableClimb),
            static_cast<float>(r.walkableRadius),
            static_cast<float>(r.maxEdgeLen),
            r.maxSimplificationError,
            static_cast<float>(r.minRegionArea),
            static_cast<float>(r.mergeRegionArea),
            static_cast<float>(r.maxVertsPerPoly),
            r.detailSampleDist,
            r.detailSampleMaxError,
            r.agentHeight,
            r.agentRadius,
            static_cast<float>(engine::NavMeshRecipe::kWalkableFlag)};
}

// Runs the same Recast pipeline as the desktop's NavMeshBuilder and loads the tile into a
// Detour mesh and query. Returns the mesh's handle, or 0 after one message.
EM_JS(int, RecastBuild,
      (const float* numbers, const float* verts, int vertCount, const int* tris, int triCount,
       const float* boxes, int boxCount, const float* circles, int circleCount),
      {
          const R = globalThis.critterRecast;
          const fail = function(why) {
              // Logs and yields 0 in one expression, so a stage can return it directly. Zero can't
              // be a real handle, because the table starts with a null in slot 0.
              console.error('NavMesh: build failed: ' + why);
              return 0;
          };
          if (!R) return fail('the navigation library is not loaded');
          const n = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + 24);
          const floorY = n[0];
          const width = n[7];
          const height = n[8];
          const cs = n[9];
          const ch = n[10];
          const walkableHeight = n[11];
          const walkableClimb = n[12];
          const walkableRadius = n[13];
          const maxEdgeLen = n[14];
          const maxSimplificationError = n[15];
          const minRegionArea = n[16];
          const mergeRegionArea = n[17];
          const maxVertsPerPoly = n[18];
          const detailSampleDist = n[19];
          const detailSampleMaxError = n[20];
          const agentHeight = n[21];
          const agentRadius = n[22];
          const walkableFlag = n[23];
          const bmin = [ n[1], n[2], n[3] ], bmax = [ n[4], n[5], n[6] ];
          const floats = function(ptr, count) {
              // Copies floats from the game's heap into an array in the library's. With ptr 1000
              // and count 12 it reads HEAPF32[250] to HEAPF32[261]. The caller must destroy the
              // result, or put it in `garbage`.
              const a = new R.FloatArray();
              a.copy(Array.from(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count)), count);
              return a;
          };
          const recast = new R.Recast();
          const ctx = new R.rcContext();
          const garbage = [ recast, ctx ];
          const done = function(result) {
              // Destroys whatever has been registered up to this point, so one function serves
              // early failures and success alike. Objects from the alloc calls are not in the
              // list, since they need their own free functions.
              for (const g of garbage) R.destroy(g);
              return result;
          };

          const vertArray = floats(verts, vertCount * 3);
          const triArray = new R.IntArray();
          triArray.copy(Array.from(HEAP32.subarray(tris >> 2, (tris >> 2) + triCount * 3)),
                        triCount * 3);
          const areas = new R.UnsignedCharArray();
          areas.copy(new Array(triCount).fill(recast.WALKABLE_AREA), triCount);
          garbage.push(vertArray, triArray, areas);

          const solid = recast.allocHeightfield();
          if (!recast.createHeightfield(ctx, solid, width, height, bmin, bmax, cs, ch))
              return done(fail('could not allocate the heightfield'));
          if (!recast.rasterizeTriangles(ctx, vertArray, vertCount, triArray, areas, triCount,
                                         solid, walkableClimb))
              return done(fail('could not rasterise the floor'));
          const chf = recast.allocCompactHeightfield();
          const compact =
              recast.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, solid, chf);
          recast.freeHeightfield(solid);
          if (!compact) return done(fail('could not build the compact heightfield'));

          for (let i = 0; i < boxCount; ++i) {
              // A box is four corners of three floats, 48 bytes, so box 2 starts 96 bytes in. The
              // copy is destroyed within the loop, so the library's heap holds one box at a time
              // however many there are.
              const corners = floats(boxes + i * 48, 12);
              recast.markConvexPolyArea(ctx, corners, 4, floorY - 1, floorY + 1, recast.NULL_AREA,
                                        chf);
              R.destroy(corners);
          }
          for (let i = 0; i < circleCount; ++i) {
              // A circle is x, z and radius, so circle 2 starts at float 6 and c[1] goes into the
              // z place of the centre. The cylinder starts one unit below the floor and is 2 high,
              // the same band the boxes use. Cutting has to come before the erosion below, which
              // keeps the agent's radius from the cuts as well as from the floor's edge.
              const c = HEAPF32.subarray((circles >> 2) + i * 3, (circles >> 2) + i * 3 + 3);
              recast.markCylinderArea(ctx, [ c[0], floorY - 1, c[1] ], c[2], 2, recast.NULL_AREA,
                                      chf);
          }
          if (!recast.erodeWalkableArea(ctx, walkableRadius, chf) ||
              !recast.buildDistanceField(ctx, chf) ||
              !recast.buildRegions(ctx, chf, 0, minRegionArea, mergeRegionArea)) {
              // The contour set and the two meshes are not allocated yet, so only the compact
              // heightfield is released here.
              recast.freeCompactHeightfield(chf);
              return done(fail('could not partition the walkable area'));
          }
          const contours = recast.allocContourSet();
          const mesh = recast.allocPolyMesh();
          const detail = recast.allocPolyMeshDetail();
          const free = function() {
              // Releases the four stage objects together. Contours, mesh and detail are allocated
              // up front so that this fits each exit from here on, including the normal one once
              // createNavMeshData has built the tile from them.
              recast.freeCompactHeightfield(chf);
              recast.freeContourSet(contours);
              recast.freePolyMesh(mesh);
              recast.freePolyMeshDetail(detail);
          };
          // 1: tessellate wall edges, Recast's default.
          if (!recast.buildContours(ctx, chf, maxSimplificationError, maxEdgeLen, contours, 1)) {
              // Free must come before done: it calls methods of `recast`, which done destroys. The
              // later exits keep the same order.
              free();
              return done(fail('could not trace the contours'));
          }
          if (!recast.buildPolyMesh(ctx, contours, maxVertsPerPoly, mesh)) {
              free();
              return done(fail('could not build the polygons'));
          }
          if (!recast.buildPolyMeshDetail(ctx, mesh, chf, detailSampleDist, detailSampleMaxError,
                                          detail)) {
              free();
              return done(fail('could not build the detail mesh'));
          }
          if (mesh.get_npolys() == 0) {
              // An empty mesh can pass the stages above without a failure, so it is caught by
              // count before Detour sees it.
              free();
              return done(fail('nothing walkable is left once obstacles are cut out'));
          }
          for (let i = 0; i < mesh.get_npolys(); ++i)
              mesh.set_flags(i, mesh.get_areas(i) == recast.NULL_AREA ? 0 : walkableFlag);

          const builder = new R.DetourNavMeshBuilder();
          const params = new R.dtNavMeshCreateParams();
          garbage.push(builder, params);
          builder.setPolyMeshCreateParams(params, mesh);
          builder.setPolyMeshDetailCreateParams(params, detail);
          // The polygon mesh's grid, which the library's setters leave to us.
          params.set_cs(cs);
          params.set_ch(ch);
          for (let i = 0; i < 3; ++i) {
              // Mesh vertices are whole grid steps from bmin, so Detour needs the bounds and the
              // cell sizes to place them: with cs 0.5 and a bmin x of -4, grid x 10 lies at 1. The
              // climb set after this loop is likewise turned from cells into world units, 3 cells
              // of 0.1 giving 0.3.
              params.set_bmin(i, mesh.get_bmin(i));
              params.set_bmax(i, mesh.get_bmax(i));
          }
          params.set_walkableHeight(agentHeight);
          params.set_walkableRadius(agentRadius);
          params.set_walkableClimb(walkableClimb * ch);
          params.set_buildBvTree(true);
          const created = builder.createNavMeshData(params);
          free();
          if (!created.get_success())
              return done(
                  fail('Detour rejected the polygon mesh (too many vertices for one tile?)'));

          const navMesh = new R.NavMesh();
          const query = new R.NavMeshQuery();
          if (!navMesh.initSolo(created.get_navMeshData()) ||
              (query.init(navMesh, 4096) & new R.Detour().FAILURE) != 0)
              return done(fail('Detour could not load the tile'));
          const table = Module.critterNavMeshes || (Module.critterNavMeshes = [null]);
          table.push({
              navMesh : navMesh,
              query : query,
              filter : new R.dtQueryFilter(),
              failure : new R.Detour().FAILURE,
              ref : new R.UnsignedIntRef(),
              point : new R.Vec3(),
              over : new R.BoolRef()
          });
          return done(table.length - 1);
      });

// Destroys the library objects of one table entry, the query before the mesh it points into.
// `failure` is a plain number and needs no destroying. The slot is set to null rather than
// removed, so other handles keep their index and a freed one is not handed out again. Handle 0, or
// one already freed, finds no entry and does nothing.
EM_JS(void, RecastFree, (int handle), {
    const table = Module.critterNavMeshes;
    const m = table && table[handle];
    if (!m) return;
    for (const key of['query', 'navMesh', 'filter', 'ref', 'point', 'over'])
        globalThis.critterRecast.destroy(m[key]);
    table[handle] = null;
});

// The bounds of the mesh's one tile: bmin then bmax into six floats.
EM_JS(void, RecastBounds, (int handle, float* out), {
    const header = Module.critterNavMeshes[handle].navMesh.getTile(0).get_header();
    for (let i = 0; i < 3; ++i) {
        // The handle must be live: unlike RecastFree, this and the queries below use the table
        // entry without testing it.
        HEAPF32[(out >> 2) + i] = header.get_bmin(i);
        HEAPF32[(out >> 2) + 3 + i] = header.get_bmax(i);
    }
});

// Writes the nearest point to `out` and returns its polygon, 0 for none. The scratch `ref` is
// shared between calls, so it is cleared first to keep an earlier answer from showing through.
// `out` is filled from the equally shared `point` even when nothing was found, so it means
// something only with a non-zero result. The | 0 makes the reference signed for the trip:
// 3000000000 leaves as -1294967296, and the cast in C++ restores it.
EM_JS(int, RecastNearestPoly, (int handle, const float* center, const float* extents, float* out), {
    const m = Module.critterNavMeshes[handle];
    const c = Array.from(HEAPF32.subarray(center >> 2, (center >> 2) + 3));
    const e = Array.from(HEAPF32.subarray(extents >> 2, (extents >> 2) + 3));
    m.ref.set_value(0);
    m.query.findNearestPoly(c, e, m.filter, m.ref, m.point, m.over);
    HEAPF32[out >> 2] = m.point.get_x();
    HEAPF32[(out >> 2) + 1] = m.point.get_y();
    HEAPF32[(out >> 2) + 2] = m.point.get_z();
    return m.ref.get_value() | 0;
});

// Searches for a corridor of polygons and returns its length, or 0 on failure with `polys`
// untouched. The library can only write to its own heap, so the result lands in a temporary array
// and is copied over; `polys` needs room for maxPolys entries. A goal that can't be reached is not
// a failure: Detour gives the way to the nearest polygon it found.
EM_JS(int, RecastFindPath,
      (int handle, int startRef, int goalRef, const float* start, const float* goal, int* polys,
       int maxPolys),
      {
          const R = globalThis.critterRecast;
          const m = Module.critterNavMeshes[handle];
          const path = new R.UnsignedIntArray();
          path.resize(maxPolys);
          const status = m.query.findPath(
              startRef >>> 0, goalRef >>> 0,
              Array.from(HEAPF32.subarray(start >> 2, (start >> 2) + 3)),
              Array.from(HEAPF32.subarray(goal >> 2, (goal >> 2) + 3)), m.filter, path, maxPolys);
          let count = 0;
          if ((status & m.failure) == 0) {
              count = path.get_size();
              for (let i = 0; i < count; ++i) HEAP32[(polys >> 2) + i] = path.get(i) | 0;
          }
          R.destroy(path);
          return count;
      });

// Returns 1 on success. `out` is written either way, from the scratch `point` that other queries
// use too, so it may be read only after a 1. The library also reports whether the point lies over
// the polygon; that answer goes to `over` and is not used.
EM_JS(int, RecastClosestPointOnPoly, (int handle, int ref, const float* p, float* out), {
    const m = Module.critterNavMeshes[handle];
    const status = m.query.closestPointOnPoly(
        ref >>> 0, Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)), m.point, m.over);
    HEAPF32[out >> 2] = m.point.get_x();
    HEAPF32[(out >> 2) + 1] = m.point.get_y();
    HEAPF32[(out >> 2) + 2] = m.point.get_z();
    return (status & m.failure) == 0 ? 1 : 0;
});

// Pulls a corridor from RecastFindPath tight into corner points and returns how many there are.
// The library asks for flag and reference arrays as well, so they are supplied and then dropped.
// `corners` needs room for maxCorners * 3 floats. The last argument, 0, asks for no extra points
// where the path crosses polygon edges.
EM_JS(int, RecastStraightPath,
      (int handle, const float* start, const float* goal, const int* polys, int polyCount,
       float* corners, int maxCorners),
      {
          const R = globalThis.critterRecast;
          const m = Module.critterNavMeshes[handle];
          const path = new R.UnsignedIntArray();
          const list = [];
          for (let i = 0; i < polyCount; ++i) list.push(HEAP32[(polys >> 2) + i] >>> 0);
          path.copy(list, polyCount);
          const points = new R.FloatArray();
          points.resize(maxCorners * 3);
          const flags = new R.UnsignedCharArray();
          flags.resize(maxCorners);
          const refs = new R.UnsignedIntArray();
          refs.resize(maxCorners);
          const count = new R.IntRef();
          const status =
              m.query.findStraightPath(Array.from(HEAPF32.subarray(start >> 2, (start >> 2) + 3)),
                                       Array.from(HEAPF32.subarray(goal >> 2, (goal >> 2) + 3)),
                                       path, points, flags, refs, count, maxCorners, 0);
          let n = 0;
          if ((status & m.failure) == 0) {
              n = count.get_value();
              // Three floats a corner: a path of 4 corners copies 12.
              for (let i = 0; i < n * 3; ++i) HEAPF32[(corners >> 2) + i] = points.get(i);
          }
          for (const g of[path, points, flags, refs, count]) R.destroy(g);
          return n;
      });

// The outline of ground polygon `index` of the tile: its vertex count, the vertices (x, y, z)
// into `out` (room for six); -1 past the last polygon, 0 for one that is not ground.
EM_JS(int, RecastPolygon, (int handle, int index, float* out), {
    const tile = Module.critterNavMeshes[handle].navMesh.getTile(0);
    if (index >= tile.get_header().get_polyCount()) return -1;
    const poly = tile.get_polys(index);
    if (poly.getType() != 0) return 0;
    const count = poly.get_vertCount();
    for (let j = 0; j < count; ++j) {
        // The polygon holds vertex indices and each vertex is three floats, so index 7 starts at
        // 21.
        const v = poly.get_verts(j) * 3;
        for (let k = 0; k < 3; ++k) HEAPF32[(out >> 2) + j * 3 + k] = tile.get_verts(v + k);
    }
    return count;
});

}  // namespace

namespace engine {

// The C++ owner of one table entry. Just one object may hold a given handle, because the
// destructor frees the entry. References are cast between uint32_t and int on the way through,
// which leaves their bits unchanged.
struct RecastWasmQueries : NavQueries {
    // Zero points at the table's null slot, so an object destroyed before it gets a handle frees
    // nothing.
    int handle = 0;

    ~RecastWasmQueries() override { RecastFree(handle); }

    uint32_t NearestPoly(const float center[3], const float extents[3],
                         float nearest[3]) const override {
        return static_cast<uint32_t>(RecastNearestPoly(handle, center, extents, nearest));
    }

    int FindPath(uint32_t startRef, uint32_t goalRef, const float start[3], const float goal[3],
                 uint32_t* polys, int maxPolys) const override {
        // The script fills the caller's buffer through the signed HEAP32 view; the caller reads
        // the same bits back as unsigned references.
        return RecastFindPath(handle, static_cast<int>(startRef), static_cast<int>(goalRef), start,
                              goal, reinterpret_cast<int*>(polys), maxPolys);
    }

    bool ClosestPointOnPoly(uint32_t ref, const float p[3], float closest[3]) const override {
        return RecastClosestPointOnPoly(handle, static_cast<int>(ref), p, closest) != 0;
    }

    int StraightPath(const float start[3], const float goal[3], const uint32_t* polys,
                     int polyCount, float* corners, int maxCorners) const override {
        return RecastStraightPath(handle, start, goal, reinterpret_cast<const int*>(polys),
                                  polyCount, corners, maxCorners);
    }
};

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    // Frees the old mesh's library objects before new ones are made. A failure further down
    // therefore leaves no mesh, not the previous one.
    impl_.reset();
    settings_ = settings;
    std::optional<NavMeshRecipe> recipe = NavMeshRecipe::Prepare(geometry, settings);
    if (!recipe) return false;
    const std::array<float, 24> numbers = RecipeNumbers(*recipe);
    // Boxes and circles go over as flat blocks of floats, relying on the vectors storing their
    // arrays back to back. An empty list has no element 0 to point at, so it passes nullptr, and
    // its count of 0 keeps the script's loop from reading it.
    const int handle = RecastBuild(numbers.data(), recipe->verts.data(),
                                   static_cast<int>(recipe->verts.size() / 3), recipe->tris.data(),
                                   static_cast<int>(recipe->tris.size() / 3),
                                   recipe->boxes.empty() ? nullptr : recipe->boxes[0].data(),
                                   static_cast<int>(recipe->boxes.size()),
                                   recipe->circles.empty() ? nullptr : recipe->circles[0].data(),
                                   static_cast<int>(recipe->circles.size()));
    if (handle == 0) return false;
    auto impl = std::make_unique<RecastWasmQueries>();
    // From here the destructor of `impl` is responsible for the entry.
    impl->handle = handle;
    float bounds[6];
    RecastBounds(handle, bounds);
    std::copy(bounds, bounds + 3, impl->bmin);
    std::copy(bounds + 3, bounds + 6, impl->bmax);
    impl->floorY = geometry.floorY;
    impl_ = std::move(impl);
    return true;
}

std::vector<std::vector<Vector3>> NavMesh::Polygons() const {
    std::vector<std::vector<Vector3>> result;
    if (!impl_) return result;
    // Room for six vertices, Detour's usual limit for a polygon.
    float verts[6 * 3];
    // No count is fetched beforehand; the -1 past the last polygon ends the loop. Polygons that
    // are not ground answer 0 and are skipped, so positions in the result may differ from the
    // tile's own indices.
    for (int i = 0;; ++i) {
        const int count =
            RecastPolygon(static_cast<const RecastWasmQueries&>(*impl_).handle, i, verts);
        if (count < 0) break;
        if (count == 0) continue;
        // The height in verts[j * 3 + 1] is passed over for floorY, since the tile's own heights
        // are rounded to the cell height.
        std::vector<Vector3>& outline = result.emplace_back();
        for (int j = 0; j < count; ++j)
            outline.push_back({verts[j * 3], impl_->floorY, verts[j * 3 + 2]});
    }
    return result;
}

}  // namespace engine
