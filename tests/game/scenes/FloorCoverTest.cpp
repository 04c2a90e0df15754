/*
 * Gives FloorCover one tile and a list of floors and compares the floor numbers it returns. The
 * answer is empty unless the floors together hide the whole tile.
 */
#include "game/scenes/build/FloorCover.h"

#include <gtest/gtest.h>

namespace {

TEST(FloorCoverTest, NamesTheFloorsOverATileOnlyWhenTheyHideAllOfIt) {
    // Rectangles are given by two opposite corners, so this tile spans 16 by 38. In the strips
    // case, floor 2 starts at 16 and shares only an edge, so 0, 1 and 3 are named.
    const layout::Rect tile{0, 0, 16, 38};
    struct Case {
        const char* what;
        std::vector<layout::Rect> floors;
        std::vector<size_t> covers;
    };
    const Case cases[] = {
        {"no floors", {}, {}},
        {"one floor the tile's size", {{0, 0, 16, 38}}, {0}},
        {"a larger floor", {{-1, -1, 17, 40}}, {0}},
        {"strips edge to edge, one beside the tile",
         {{0, 0, 16, 14}, {0, 14, 16, 20}, {16, 0, 30, 38}, {0, 20, 16, 38}},
         {0, 1, 3}},
        {"a gap between strips", {{0, 0, 16, 14}, {0, 14.5f, 16, 38}}, {}},
        {"a corner left bare", {{0, 0, 16, 30}, {0, 30, 15, 38}}, {}},
        {"overlapping floors that leave a hole",
         {{0, 0, 10, 38}, {6, 0, 16, 20}, {6, 21, 16, 38}},
         {}},
        {"overlapping floors that cover it",
         {{0, 0, 10, 38}, {6, 0, 16, 20}, {6, 19, 16, 38}},
         {0, 1, 2}},
        {"a floor beside the tile only touches its edge", {{16, 0, 30, 38}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FloorCover(tile, c.floors), c.covers) << c.what;
}

}  // namespace
