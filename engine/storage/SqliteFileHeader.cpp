#include "engine/storage/SqliteFileHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes

using Header = std::array<uint8_t, kHeaderSize>;

uint32_t BigEndian32(const Header& h, std::size_t at) {
    return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) |
           uint32_t{h[at + 3]};
}

uint32_t PageSize(const Header& h) {
    uint32_t size = (uint32_t{h[16]} << 8) | h[17];
    return size == 1 ? 65536 : size;
}

bool IsValidPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// A journal or log beside the file may hold pages that the file itself does not have yet:
// after a crash in the middle of a commit or a checkpoint, the file is shorter than its header.
bool HasPendingJournal(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::error_code ec;
        auto size = std::filesystem::file_size(companion, ec);
        if (!ec && size > 0) return true;
    }
    return false;
}

std::optional<std::string> FieldProblem(const Header& h) {
    if (std::memcmp(h.data(), kMagic, sizeof kMagic) != 0) return "not a database";
    if (!IsValidPageSize(PageSize(h))) return "bad page size in its header";
    // 1: rollback journal, 2: write-ahead log. SQLite opens a file with a higher write version
    // read-only and refuses one with a higher read version.
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) return "bad file format version";
    if (h[21] != 64 || h[22] != 32 || h[23] != 32) return "bad payload fractions in its header";
    uint32_t schemaFormat = BigEndian32(h, 44);
    if (schemaFormat < 1 || schemaFormat > 4) return "bad schema format in its header";
    // The stores are always UTF-8; 0 is a file that has never held a table.
    uint32_t encoding = BigEndian32(h, 56);
    if (encoding > 1) return "text encoding other than UTF-8";
    for (std::size_t i = 72; i < 92; ++i)
        if (h[i] != 0) return "reserved header bytes in use";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SqliteFileHeader::Problem(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (std::filesystem::is_directory(status)) return "a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;  // unreadable: SQLite will say why
    if (size == 0) return "empty file";
    if (size < kHeaderSize)
        return "only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long";

    Header h{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h.data()), kHeaderSize)) return std::nullopt;
    if (auto problem = FieldProblem(h)) return problem;

    // The page count in the header counts only while the change counter it was written with
    // (bytes 24-27) matches the one at 92-95.
    const uint32_t pages = BigEndian32(h, 28);
    if (pages != 0 && BigEndian32(h, 24) == BigEndian32(h, 92) && !HasPendingJournal(file)) {
        uint64_t expected = uint64_t{pages} * PageSize(h);
        if (size < expected) {
            return "cut short: " + std::to_string(size) + " of " + std::to_string(expected) +
                   " bytes";
        }
    }
    return std::nullopt;
}

}  // namespace engine
