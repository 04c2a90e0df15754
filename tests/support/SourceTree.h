#pragma once

#include <filesystem>

namespace testsupport {

// The repository's root, so tests read the checked-in assets wherever they run from. The build
// names it: a compiler cache with a base directory hands the compiler relative paths, which
// makes __FILE__ relative to the build directory (the fallback only for builds that do not).
inline std::filesystem::path SourceRoot() {
#ifdef CRITTER_CLINIC_SOURCE_DIR
    return CRITTER_CLINIC_SOURCE_DIR;
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
#endif
}

inline std::filesystem::path SourceAssets() {
    return SourceRoot() / "assets";
}

}  // namespace testsupport
