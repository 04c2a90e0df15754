#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Checks the first 100 bytes of a database file against the rules of SQLite's file format
// before SQLite sees it. SQLite reads some damaged headers as something else: a bad write
// version as a read-only file, a bad schema format as an unsupported one, a file shorter than
// its header says as a database of fewer pages. Each of those is damage to the stores.
class SqliteFileHeader {
  public:
    // What is wrong with the file at `file`, or nothing when its header is sound (or the file
    // does not exist). An empty or too short file, a folder in its place, a foreign magic string,
    // a field outside its allowed values and a file cut shorter than its header says all count.
    static std::optional<std::string> Problem(const std::filesystem::path& file);
};

}  // namespace engine
