/*
 * Tests whether floors hide a tile by cutting the tile into a grid and checking one point per
 * cell. The result lists the overlapping floors by index in input order, or is empty as soon as
 * one cell lies bare.
 */
#include "game/scenes/build/FloorCover.h"

#include <algorithm>

std::vector<size_t> FloorCover(const layout::Rect& tile, const std::vector<layout::Rect>& floors) {
    std::vector<size_t> over;
    // The tile cut at every edge of an overlapping floor: each cell lies wholly inside or
    // wholly outside each floor, so its centre tells.
    std::vector<float> xs{tile.minX, tile.maxX}, zs{tile.minZ, tile.maxZ};
    for (size_t i = 0; i < floors.size(); ++i) {
        const layout::Rect& f = floors[i];
        if (f.maxX <= tile.minX || f.minX >= tile.maxX || f.maxZ <= tile.minZ ||
            f.minZ >= tile.maxZ)
            continue;
        over.push_back(i);
        for (float x : {f.minX, f.maxX})
            if (x > tile.minX && x < tile.maxX) xs.push_back(x);
        for (float z : {f.minZ, f.maxZ})
            if (z > tile.minZ && z < tile.maxZ) zs.push_back(z);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(zs.begin(), zs.end());
    // Tile x 0..4 under floors 0..2 and 2..4 gives cuts 0, 2, 2, 4: centres 1 and 3 are tested.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            float x = (xs[i] + xs[i + 1]) / 2, z = (zs[j] + zs[j + 1]) / 2;
            // A cut pushed twice makes a cell of no width whose centre sits on an edge; the strict
            // test below would wrongly call it bare.
            if (xs[i] == xs[i + 1] || zs[j] == zs[j + 1]) continue;
            bool covered = std::any_of(over.begin(), over.end(), [&](size_t k) {
                const layout::Rect& f = floors[k];
                return x > f.minX && x < f.maxX && z > f.minZ && z < f.maxZ;
            });
            if (!covered) return {};
        }
    return over;
}
