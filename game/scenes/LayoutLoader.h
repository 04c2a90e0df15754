#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/scenes/Layout.h"

// Loads the "Main" scene layout (assets/layout/main.json) and checks it completely before the
// scene is built, so the game never starts half-built. On any problem it returns nothing and one
// message naming the file and the entry, for example
//   assets/layout/main.json: shops[1].areas[2].counters[0]: unknown field "prise"
// The message goes to `error`, or to stderr when `error` is null.
//
// The file format and the object names the scene builder gives each entry (for example
// "Hospital/Area0/Counter1", "Bathe/Mode/StationBATH", "DoorMiddle") are described in
// assets/layout/README.md; game/scenes/LayoutNames.h spells the names out in code.
std::optional<layout::Layout> LoadLayout(const std::string& path, std::string* error);

// The same for text already in memory; `sourceName` stands for the file in messages.
std::optional<layout::Layout> ParseLayout(std::string_view text, const std::string& sourceName,
                                          std::string* error);
