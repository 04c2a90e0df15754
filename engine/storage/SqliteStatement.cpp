/*
 * Runs one SQLite statement through its cycle: prepare once, then bind, step, read columns and
 * reset, as often as needed. Bind positions count from 1 and columns from 0, as in SQLite itself.
 * The views that the text and blob readers return point into SQLite's memory and end with the next
 * Step, Reset or Finalize.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

namespace {
// Any non-null pointer: SQLite binds NULL for a null blob pointer, even with length 0.
constexpr uint8_t kEmpty = 0;
}  // namespace

SqliteStatement::~SqliteStatement() {
    Finalize();
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

void SqliteStatement::Finalize() {
    // SQLite accepts null here, so finalizing twice does nothing.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindBlob(int index, std::span<const uint8_t> bytes) {
    sqlite3_bind_blob(statement_, index, bytes.empty() ? &kEmpty : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_STATIC);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    // Resetting alone keeps the bindings, and with them pointers to caller memory that may soon be
    // gone.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The size is read after the text, since fetching the text may convert the value and change
    // its byte count.
    int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(size)};
}

std::span<const uint8_t> SqliteStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr) return {};
    return {bytes, static_cast<size_t>(size)};
}

}  // namespace engine
