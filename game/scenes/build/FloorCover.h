#pragma once

#include <cstddef>
#include <vector>

#include "game/scenes/Layout.h"

// Which floors laid over a floor tile hide it: the ones that overlap it, when between them they
// cover every part of it (shared edges count as covered), or none when some of it shows.
std::vector<size_t> FloorCover(const layout::Rect& tile, const std::vector<layout::Rect>& floors);
