#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/PathCache.h"
#include "tests/engine/navigation/NavTestHelpers.h"

using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::PathCache;
using engine::Vector3;
using namespace navtest;

namespace {

bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

// The two ends to the bit (-0 and 0 are other points).
std::array<std::uint32_t, 4> Bits(const Vector3& from, const Vector3& to) {
    return {std::bit_cast<std::uint32_t>(from.x), std::bit_cast<std::uint32_t>(from.z),
            std::bit_cast<std::uint32_t>(to.x), std::bit_cast<std::uint32_t>(to.z)};
}

NavMeshGeometry Room() {
    NavMeshGeometry g = Floor(20, 14);
    g.boxes.push_back({{-4, 0, 0}, 1, 8, 0});
    g.boxes.push_back({{3, 0, 2}, 5, 1, 35});
    g.circles.push_back({{5, 0, -4}, 1.5f});
    return g;
}

// Paths asked again and again, in another order, among more pairs than the cache holds: every
// answer is the one a mesh that never saw the pair before finds.
TEST(PathCache, AnAnswerAskedAgainIsTheSearchedOne) {
    NavMesh mesh, reference;
    ASSERT_TRUE(mesh.Build(Room()));
    ASSERT_TRUE(reference.Build(Room()));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-11, 11), z(-8, 8);  // some off the floor
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (int i = 0; i < 900; ++i)
        pairs.push_back({{x(random), 0, z(random)}, {x(random), 0, z(random)}});
    pairs.push_back({{1, 0, 1}, {1, 0, 1}});  // nowhere to go
    pairs.push_back({{-0.f, 0, 2}, {0.f, 0, -2}});
    pairs.push_back({{0.f, 0, 2}, {-0.f, 0, -2}});
    std::map<std::array<std::uint32_t, 4>, std::vector<Vector3>> searched;
    // Each pair once: the reference holds none of them before it searches.
    for (const auto& [from, to] : pairs) searched[Bits(from, to)] = reference.FindPath(from, to);
    std::vector<Vector3> path;
    int longest = 0;
    for (int round = 0; round < 4; ++round) {
        std::shuffle(pairs.begin(), pairs.end(), random);
        // A few pairs over and over, as agents ask, among the many.
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto& [from, to] = i % 3 == 0 ? pairs[i % 20] : pairs[i];
            mesh.FindPath(from, {to.x, 5, to.z}, path);  // the height is not part of it
            ASSERT_TRUE(SameBits(path, searched[Bits(from, to)]))
                << "round " << round << " pair " << i;
            longest = std::max(longest, static_cast<int>(path.size()));
        }
    }
    EXPECT_GT(longest, 3) << "some paths go round the obstacles";
}

TEST(PathCache, ARebuiltMeshSearchesAfresh) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(Floor(10, 10)));
    ASSERT_EQ(mesh.FindPath({0, 0, -4}, {0, 0, 4}).size(), 2u) << "straight across";
    NavMeshGeometry walled = Floor(10, 10);
    walled.boxes.push_back({{0, 0, 0}, 6, 0.5f, 0});
    ASSERT_TRUE(mesh.Build(walled));
    EXPECT_GT(mesh.FindPath({0, 0, -4}, {0, 0, 4}).size(), 2u) << "round the new wall";
}

TEST(PathCache, HoldsPathsUpToItsLengthByTheirExactEnds) {
    PathCache cache;
    std::vector<Vector3> path, corners;
    for (int i = 0; i <= PathCache::kMaxCorners; ++i)
        corners.push_back({static_cast<float>(i), 0, 1});
    cache.Store({0, 0, 0}, {1, 0, 1}, corners);
    EXPECT_FALSE(cache.Find({0, 0, 0}, {1, 0, 1}, 0, path)) << "too long to hold";
    corners.pop_back();
    cache.Store({0, 0, 0}, {1, 0, 1}, corners);
    ASSERT_TRUE(cache.Find({0, 0, 0}, {1, 9, 1}, 2, path));
    ASSERT_EQ(path.size(), corners.size());
    EXPECT_EQ(path.back(), (Vector3{PathCache::kMaxCorners - 1.f, 2, 1}))
        << "at the floor's height";
    EXPECT_FALSE(cache.Find({-0.f, 0, 0}, {1, 0, 1}, 0, path)) << "another point to the bit";
    EXPECT_FALSE(cache.Find({0, 0, 0}, {1, 0, std::nextafter(1.f, 2.f)}, 0, path));
}

}  // namespace
