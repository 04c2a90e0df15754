/*
 * Builds navigation meshes from floors, boxes and circles and checks the paths, nearest points,
 * area and outlines they give. Expected values come from plain geometry in the shared helpers: the
 * mesh should keep an agent's radius away from floor edges and obstacles, give or take the cell
 * size. Parameterised groups run the same checks over several obstacles and several unusable
 * inputs. A failed build must leave the mesh invalid and its queries answering with nothing.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestHelpers.h"

using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::NavMeshSettings;
using engine::Vector3;
using namespace navtest;

namespace {

// --- Paths around an obstacle ------------------------------------------------------------------

struct ObstacleCase {
    // Becomes part of the test's name, so it must be unique in its list and made of letters and
    // digits.
    const char* name;
    NavMeshGeometry geometry;
};

// Each obstacle blocks the straight line from (0, 0, -3) to (0, 0, 3) on a 10 x 10 floor.
std::vector<ObstacleCase> BlockingObstacles() {
    std::vector<ObstacleCase> cases;
    NavMeshGeometry wall = Floor(10, 10);
    wall.boxes.push_back({{0, 0, 0}, 6, 0.4f, 0});
    cases.push_back({"Wall", wall});
    NavMeshGeometry turned = Floor(10, 10);
    // Sizes swapped and turned by 90 degrees give the same wall as the first case, so this one
    // depends on the yaw being applied.
    turned.boxes.push_back({{0, 0, 0}, 0.4f, 6, 90});
    cases.push_back({"WallTurnedAcross", turned});
    NavMeshGeometry diagonal = Floor(10, 10);
    diagonal.boxes.push_back({{0, 0, 0}, 6, 0.4f, 45});
    cases.push_back({"DiagonalWall", diagonal});
    NavMeshGeometry pillar = Floor(10, 10);
    // Spans x from -1.7 to 2.3. Being off centre, it makes the left way round the shorter one
    // instead of leaving a tie.
    pillar.circles.push_back({{0.3f, 0, 0}, 2});
    cases.push_back({"Pillar", pillar});
    return cases;
}

void PrintTo(const ObstacleCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMeshObstacleTest : public testing::TestWithParam<ObstacleCase> {};

TEST_P(NavMeshObstacleTest, PathGoesAroundTheObstacle) {
    const NavMeshGeometry& g = GetParam().geometry;
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g));
    const Vector3 start{0, 0, -3}, goal{0, 0, 3};

    const std::vector<Vector3> path = mesh.FindPath(start, goal);
    // An assertion that ends the test, because front() and back() below need a path with points in
    // it.
    ASSERT_GE(path.size(), 3u) << "a blocked path needs corners between start and goal";
    EXPECT_LT(FlatDistance(path.front(), start), 1e-3f);
    EXPECT_LT(FlatDistance(path.back(), goal), 1e-3f);
    // The straight line is 6 m. Round the end of the wall at x = 3 it is at least 2 * hypot(3, 3),
    // about 8.5 m.
    EXPECT_GT(PathLength(path), FlatDistance(start, goal) + 0.5f);
    // Chamfered corners may cut in a little, but never to the obstacle itself.
    EXPECT_GT(PathClearance(g, path), 0.5f * kRadius);
    for (const Vector3& p : path) {
        // Compared exactly, since the height should be the floor's own value and not a computed
        // one.
        EXPECT_EQ(p.y, g.floorY);
        EXPECT_LE(std::abs(p.x), 5 - kRadius + 1e-3f);
        EXPECT_LE(std::abs(p.z), 5 - kRadius + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, NavMeshObstacleTest, testing::ValuesIn(BlockingObstacles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshPath, OpenFloorGivesTheStraightLine) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(10, 10)));
    const std::vector<Vector3> path = mesh.FindPath({-3, 0, -3}, {3, 0.7f, 2});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(PathLength(path), FlatDistance({-3, 0, -3}, {3, 0, 2}), 1e-3f);
    EXPECT_EQ(path.back().y, 0) << "the height of a query point is ignored";
}

TEST(NavMeshPath, AdjacentFloorsJoinIntoOneMesh) {
    NavMeshGeometry g;
    g.floors.push_back({{-2.5f, 0, 0}, 5, 10});
    g.floors.push_back({{2.5f, 0, 0}, 5, 10});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g));
    const std::vector<Vector3> path = mesh.FindPath({-4, 0, 1}, {4, 0, 1});
    // The floors meet at x = 0. If each were shrunk by the agent's radius on its own, a gap would
    // open there; two points mean the path crosses the seam without a corner.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(PathLength(path), 8, 1e-3f);
}

TEST(NavMeshPath, UnreachableGoalEndsAtTheClosestReachablePoint) {
    NavMeshGeometry g;
    g.floors.push_back({{-4, 0, 0}, 6, 6});  // x in [-7, -1]
    g.floors.push_back({{4, 0, 0}, 6, 6});   // x in [1, 7], two metres away
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g));
    // A path that is not empty does not prove that the goal was reached; a caller has to compare
    // its last point with the goal.
    const std::vector<Vector3> path = mesh.FindPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, -1 - kRadius, kCell);
    EXPECT_NEAR(path.back().z, 0, kCell);
}

// --- Nearest point and coverage ----------------------------------------------------------------

class NavMeshCoverageTest : public testing::Test {
  protected:
    void SetUp() override {
        geometry_ = Floor(12, 8);
        geometry_.boxes.push_back({{-3, 0, 1}, 2, 1, 30});
        geometry_.circles.push_back({{3, 0, -1}, 1});
        ASSERT_TRUE(mesh_.Build(geometry_));
    }

    float EdgeDistance(const Vector3& p) const {
        // The half sizes belong to the 12 x 8 floor built in SetUp and must change with it.
        return -SignedRectDistance(p.x, p.z, 6, 4);  // positive inside the floor
    }

    NavMeshGeometry geometry_;
    NavMesh mesh_;
};

TEST_F(NavMeshCoverageTest, CoversTheFloorAndLeavesObstaclesOut) {
    // Points between the two zones tested below are left unchecked, because near a border the
    // cells may fall either way.
    const float margin = kRadius + 2 * kCell;
    int onMesh = 0, inObstacles = 0;
    // A step of 0.25 is exact in binary, so the loops land on both borders: 49 by 33 samples.
    for (float x = -6; x <= 6; x += 0.25f) {
        for (float z = -4; z <= 4; z += 0.25f) {
            const Vector3 p{x, 0, z};
            Vector3 nearest;
            ASSERT_TRUE(mesh_.NearestPoint(p, &nearest));
            const float obstacle = ObstacleDistance(geometry_, p);
            if (EdgeDistance(p) >= margin && obstacle >= margin) {
                EXPECT_LT(FlatDistance(nearest, p), 1e-3f) << "uncovered at " << x << ", " << z;
                ++onMesh;
            } else if (obstacle < -kCell) {
                // Deeper than a cell inside an obstacle, the nearest mesh point has to lie beyond
                // the radius kept around it.
                EXPECT_GT(FlatDistance(nearest, p), kRadius) << "covered at " << x << ", " << z;
                ++inObstacles;
            }
        }
    }
    // Guards against the loops passing because hardly a sample fell into either zone.
    EXPECT_GT(onMesh, 500);
    EXPECT_GT(inObstacles, 20);
}

TEST_F(NavMeshCoverageTest, WalkableAreaIsTheFloorLessTheObstaclesAndTheirMargins) {
    const float pi = std::numbers::pi_v<float>;
    // The floor less the bare obstacles: 96 - 2 - 3.14, about 90.9.
    const float upper = 12 * 8 - 2 * 1 - pi * 1 * 1;
    // The lower bound takes a cell more than the radius off the floor's edges and adds it around
    // the obstacles. If m were 0.5, it would be 11 * 7 - 3 * 2 - pi * 2.25, about 63.9.
    const float m = kRadius + kCell;
    const float lower =
        (12 - 2 * m) * (8 - 2 * m) - (2 + 2 * m) * (1 + 2 * m) - pi * (1 + m) * (1 + m);
    EXPECT_LT(mesh_.WalkableArea(), upper);
    EXPECT_GT(mesh_.WalkableArea(), lower);
}

TEST_F(NavMeshCoverageTest, OffMeshPointsSnapToTheNearestWalkablePoint) {
    struct Case {
        Vector3 query;
        Vector3 expected;
    };
    // The expected points lie one radius in from the floor's edge or out from the pillar. The
    // query inside the pillar is 0.2 right of its centre, because from the centre itself every
    // direction would be equally near.
    const Case cases[] = {
        {{9, 0, 0}, {6 - kRadius, 0, 0}},                // beyond the right edge
        {{0, 3, -7}, {0, 0, -4 + kRadius}},              // beyond the near edge, and raised
        {{100, 0, 100}, {6 - kRadius, 0, 4 - kRadius}},  // far away, past the corner
        {{3.2f, 0, -1}, {3 + 1 + kRadius, 0, -1}},       // inside the pillar, right of centre
    };
    for (const Case& c : cases) {
        Vector3 nearest;
        ASSERT_TRUE(mesh_.NearestPoint(c.query, &nearest));
        EXPECT_NEAR(nearest.x, c.expected.x, kCell) << c.query.x << ", " << c.query.z;
        EXPECT_NEAR(nearest.z, c.expected.z, kCell) << c.query.x << ", " << c.query.z;
        EXPECT_EQ(nearest.y, 0);
    }
}

TEST_F(NavMeshCoverageTest, PolygonsLieOnTheFloor) {
    const auto polygons = mesh_.Polygons();
    ASSERT_FALSE(polygons.empty());
    for (const auto& outline : polygons) {
        EXPECT_GE(outline.size(), 3u);
        for (const Vector3& v : outline) {
            EXPECT_EQ(v.y, 0);
            // Checking corners is enough: the floor is a rectangle, so an outline whose corners
            // keep the distance keeps it along its sides too.
            EXPECT_GE(EdgeDistance(v), kRadius - 1e-3f);
        }
    }
}

// --- Bad input ---------------------------------------------------------------------------------

struct BadCase {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshSettings settings;
};

std::vector<BadCase> BadInputs() {
    std::vector<BadCase> cases;
    cases.push_back({"NoFloor", NavMeshGeometry{}, {}});
    cases.push_back({"EmptyFloor", Floor(0, 5), {}});
    NavMeshSettings zeroCell;
    zeroCell.cellSize = 0;
    cases.push_back({"ZeroCellSize", Floor(5, 5), zeroCell});
    NavMeshSettings nanRadius;
    // NaN makes ordinary comparisons false, so a plain test for a negative radius would let it
    // through.
    nanRadius.agentRadius = NAN;
    cases.push_back({"NanRadius", Floor(5, 5), nanRadius});
    // Even cells a metre wide would number 1e10 here, more than a 32-bit integer can count.
    cases.push_back({"FloorTooLargeForTheCells", Floor(1e5f, 1e5f), {}});
    NavMeshGeometry covered = Floor(4, 4);
    covered.boxes.push_back({{0, 0, 0}, 5, 5, 0});
    cases.push_back({"FloorCoveredByAnObstacle", covered, {}});
    // A radius comes off both long sides, which leaves no walkable strip.
    cases.push_back({"FloorNarrowerThanTheAgent", Floor(0.5f, 5), {}});
    return cases;
}

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMeshBadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(NavMeshBadInputTest, BuildFailsWithAMessageAndQueriesStaySafe) {
    NavMesh mesh;
    engine::LogCapture log;
    EXPECT_FALSE(mesh.Build(GetParam().geometry, GetParam().settings));
    EXPECT_GE(log.Count("NavMesh"), 1);

    EXPECT_FALSE(mesh.IsValid());
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
    // A marker value: a failed query must return false without writing to its output.
    Vector3 untouched{7, 7, 7};
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, &untouched));
    EXPECT_EQ(untouched, Vector3(7, 7, 7));
    EXPECT_TRUE(mesh.Polygons().empty());
    EXPECT_EQ(mesh.WalkableArea(), 0);
}

INSTANTIATE_TEST_SUITE_P(BadInput, NavMeshBadInputTest, testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, AFailedRebuildDropsTheOldMesh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(5, 5)));
    engine::LogCapture log;
    // Geometry without a floor cannot be built, and the earlier good mesh is not kept as a
    // fallback.
    EXPECT_FALSE(mesh.Build(NavMeshGeometry{}));
    EXPECT_FALSE(mesh.IsValid());
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
}

TEST(NavMeshBuild, SkipsEmptyObstaclesWithAMessage) {
    NavMeshGeometry g = Floor(5, 5);
    g.boxes.push_back({{0, 0, 0}, 0, 1, 0});
    g.circles.push_back({{1, 0, 1}, -1});
    NavMesh mesh;
    engine::LogCapture log;
    EXPECT_TRUE(mesh.Build(g));
    // Both bad obstacles, a box of zero width and a circle of negative radius, are counted in a
    // single message.
    EXPECT_EQ(log.Count("skipped 2"), 1) << log.Text();
    Vector3 nearest;
    ASSERT_TRUE(mesh.NearestPoint({0, 0, 0}, &nearest));
    // The empty box sits at this very point. Had it been cut out with its margin, the nearest
    // point would be about a radius away.
    EXPECT_LT(FlatDistance(nearest, {0, 0, 0}), 1e-3f);
}

}  // namespace
