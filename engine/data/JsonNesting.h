#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Finds where a JSON text nests deeper than a limit, by a scan that keeps no tree. Parsing a
// document nested tens of thousands of levels deep, then copying or walking it, runs the stack
// out; data files are checked with this first. Strings and comments (// and /* */) are skipped
// as the parser skips them.
class JsonNesting {
  public:
    // The 1-based line of the first '[' or '{' that opens level `limit` + 1, or nothing when the
    // text never nests that deep.
    static std::optional<int> LineDeeperThan(std::string_view text, int limit);
};

}  // namespace engine
