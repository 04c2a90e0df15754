#pragma once

#include <filesystem>

namespace testsupport {

// The repository's root, found from this header's own place in tests/support/, so tests read
// the checked-in assets wherever the build directory is.
inline std::filesystem::path SourceRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::filesystem::path SourceAssets() {
    return SourceRoot() / "assets";
}

}  // namespace testsupport
