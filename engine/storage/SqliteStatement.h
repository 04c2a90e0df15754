#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A prepared statement kept for the life of its connection, so a write costs no parsing.
// Used only by the storage classes; sqlite3.h stays in the .cpp files.
class SqliteStatement {
  public:
    // Resets the statement and clears its bindings when the scope ends, so no read keeps a
    // transaction open between frames.
    class ResetOnExit {
      public:
        explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) {}
        ~ResetOnExit() { statement_.Reset(); }
        ResetOnExit(const ResetOnExit&) = delete;
        ResetOnExit& operator=(const ResetOnExit&) = delete;

      private:
        SqliteStatement& statement_;
    };

    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares `sql` on `db`; returns the SQLite result code (SQLITE_OK on success).
    int Prepare(sqlite3* db, std::string_view sql);
    void Finalize();
    bool IsPrepared() const { return statement_ != nullptr; }

    // Bound text and bytes are not copied: they must outlive the next Reset().
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    // An empty span binds an empty blob, not NULL.
    void BindBlob(int index, std::span<const uint8_t> bytes);

    // Returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    std::string_view ColumnText(int column) const;
    std::span<const uint8_t> ColumnBlob(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
