/*
 * Keeps integers, integer arrays and bool arrays by key in the SQLite table save, and lets several
 * writes be grouped. Integers go to the shared TypedKeyValueTable as they are, while arrays pass
 * through ArrayCodec and are stored as blobs; SaveTable::Decode reverses this on a load, and the
 * getters turn a missing result into the caller's default. A Batch opens a savepoint on the same
 * database connection, so setters called meanwhile join it, and Commit() or the destructor ends
 * it.
 */
#include "engine/storage/SaveStore.h"

#include <sqlite3.h>

#include <array>
#include <cassert>
#include <optional>

#include "engine/storage/ArrayCodec.h"
#include "engine/storage/TypedKeyValueTable.h"

namespace engine {

namespace {

// The type check is spelled with OR: an IN list would build a temporary b-tree on every write
// and cost several times the write itself.
constexpr std::string_view kCreateSql =
    "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type = 'int' OR type = 'int[]' OR type = 'bool[]'), "
    "value NOT NULL) WITHOUT ROWID";
// In enumerator order: 0, 1, 2 give "int", "int[]", "bool[]". A new type also needs its name in
// the CHECK of kCreateSql, or SQLite refuses its rows.
constexpr std::array<std::string_view, 3> kTypeNames{SaveValueTypeName(SaveValueType::Int),
                                                     SaveValueTypeName(SaveValueType::IntArray),
                                                     SaveValueTypeName(SaveValueType::BoolArray)};

struct SaveTable {
    using Type = SaveValueType;
    using Value = SaveValue;
    using Entry = SaveEntry;

    // The application id differs from that of the preferences store, so a file of one store opened
    // as the other fails CheckContents instead of being read with the wrong types.
    static constexpr KeyValueTable::Layout kLayout{"save store",
                                                   {"save", kCreateSql, 0x43436c53 /* "CClS" */, 1},
                                                   kTypeNames,
                                                   "decoded",
                                                   true};

    // The value in `column` read as `type`; nullopt when the stored bytes do not fit that type.
    static std::optional<SaveValue> Decode(SaveValueType type, const SqliteStatement& row,
                                           int column) {
        switch (type) {
            case SaveValueType::Int: {
                if (row.ColumnType(column) != SQLITE_INTEGER) return std::nullopt;
                int64_t value = row.ColumnInt(column);
                if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
                return SaveValue{static_cast<int32_t>(value)};
            }
            case SaveValueType::IntArray:
                if (row.ColumnType(column) != SQLITE_BLOB) return std::nullopt;
                if (auto values = ArrayCodec::DecodeInts(row.ColumnBlob(column))) {
                    return SaveValue{std::move(*values)};
                }
                return std::nullopt;
            case SaveValueType::BoolArray:
                if (row.ColumnType(column) != SQLITE_BLOB) return std::nullopt;
                if (auto values = ArrayCodec::DecodeBools(row.ColumnBlob(column))) {
                    return SaveValue{std::move(*values)};
                }
                return std::nullopt;
        }
        return std::nullopt;
    }
};

}  // namespace

struct SaveStore::Impl {
    TypedKeyValueTable<SaveTable> table;
    // Encoded bytes on their way to StoreBlob, shared by both array setters; the next one writes
    // over them.
    std::vector<uint8_t> scratch;

    Impl(const std::filesystem::path& file, StoreAccess access) : table(file, access) {}
};

SaveStore::SaveStore(const std::filesystem::path& file, StoreAccess access)
    : impl_(std::make_unique<Impl>(file, access)) {}

SaveStore::~SaveStore() = default;

bool SaveStore::IsOpen() const {
    return impl_->table.IsReady();
}

bool SaveStore::IsWritable() const {
    // Close() clears the read-only flag, so a database that failed to open does not count as
    // read-only; readiness must be checked too.
    return impl_->table.IsReady() && !impl_->table.Database().IsReadOnly();
}

const std::filesystem::path& SaveStore::File() const {
    return impl_->table.Database().File();
}

int32_t SaveStore::GetInt(std::string_view key, int32_t def) const {
    std::optional<SaveValue> value = impl_->table.Load(key, SaveValueType::Int);
    return value ? std::get<int32_t>(*value) : def;
}

std::vector<int32_t> SaveStore::GetIntArray(std::string_view key,
                                            const std::vector<int32_t>& def) const {
    std::optional<SaveValue> value = impl_->table.Load(key, SaveValueType::IntArray);
    return value ? std::get<std::vector<int32_t>>(std::move(*value)) : def;
}

std::vector<bool> SaveStore::GetBoolArray(std::string_view key,
                                          const std::vector<bool>& def) const {
    std::optional<SaveValue> value = impl_->table.Load(key, SaveValueType::BoolArray);
    return value ? std::get<std::vector<bool>>(std::move(*value)) : def;
}

bool SaveStore::SetInt(std::string_view key, int32_t value) {
    return impl_->table.StoreInt(key, SaveValueType::Int, value);
}

bool SaveStore::SetIntArray(std::string_view key, const std::vector<int32_t>& values) {
    ArrayCodec::EncodeInts(values, impl_->scratch);
    return impl_->table.StoreBlob(key, SaveValueType::IntArray, impl_->scratch);
}

bool SaveStore::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    ArrayCodec::EncodeBools(values, impl_->scratch);
    return impl_->table.StoreBlob(key, SaveValueType::BoolArray, impl_->scratch);
}

bool SaveStore::HasKey(std::string_view key) const {
    return impl_->table.Has(key);
}

std::vector<SaveEntry> SaveStore::Entries() const {
    return impl_->table.Entries();
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store) {
    SqliteDatabase& db = store_.impl_->table.Database();
    // When this fails, depth_ stays 0: later writes are not grouped by this batch, the destructor
    // does nothing and Commit() returns false.
    if (store_.impl_->table.IsReady() && db.BeginSavepoint()) {
        depth_ = db.SavepointDepth();
        // Commit() compares against this count: 5 here and 6 there means a write failed in
        // between. A failure inside an inner batch raises the same counter, so the enclosing batch
        // sees it too.
        failuresAtStart_ = db.WriteFailureCount();
    }
}

SaveStore::Batch::~Batch() {
    if (depth_ == 0) return;
    SqliteDatabase& db = store_.impl_->table.Database();
    // All savepoints share one name and a rollback hits the innermost, so ending batches out of
    // order would undo another batch's writes.
    assert(db.SavepointDepth() == depth_ && "batches must end in reverse order");
    db.RollbackSavepoint();
}

bool SaveStore::Batch::Commit() {
    if (depth_ == 0) return false;
    SqliteDatabase& db = store_.impl_->table.Database();
    assert(db.SavepointDepth() == depth_ && "batches must end in reverse order");
    // Cleared before either ending, because both use up the savepoint, ReleaseSavepoint() even
    // when it fails. Otherwise the destructor would roll back once more and undo the enclosing
    // batch.
    depth_ = 0;
    if (db.WriteFailureCount() != failuresAtStart_) {
        // The failed write was reported when it happened; commit none of the rest.
        db.RollbackSavepoint();
        return false;
    }
    // From depth 2 the release leaves 1 and the writes still wait for the outer batch; from 1 to 0
    // SQLite commits the transaction.
    return db.ReleaseSavepoint();
}

}  // namespace engine
