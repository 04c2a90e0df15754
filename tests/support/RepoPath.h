#pragma once

#include <filesystem>
#include <string>

// A file of the source tree, wherever the tests are run from. The build names the root, since
// a compiler cache may hand the compiler relative source paths (so __FILE__ cannot be trusted).
inline std::filesystem::path RepoPath(const std::string& relative) {
    return std::filesystem::path(CRITTER_CLINIC_SOURCE_DIR) / relative;
}
