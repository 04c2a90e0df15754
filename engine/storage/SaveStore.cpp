#include "engine/storage/SaveStore.h"

#include <sqlite3.h>

#include <cassert>
#include <optional>
#include <string>

#include "engine/storage/ArrayCodec.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {

namespace {

// The type check is spelled with OR: an IN list would build a temporary b-tree on every write
// and cost several times the write itself.
constexpr std::string_view kCreateSql =
    "CREATE TABLE save(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type = 'int' OR type = 'int[]' OR type = 'bool[]'), "
    "value NOT NULL) WITHOUT ROWID";
constexpr SqliteDatabase::Schema kSchema{"save", kCreateSql, 0x43436c53 /* "CClS" */, 1};

std::optional<SaveValueType> ParseType(std::string_view name) {
    for (auto type : {SaveValueType::Int, SaveValueType::IntArray, SaveValueType::BoolArray}) {
        if (SaveValueTypeName(type) == name) return type;
    }
    return std::nullopt;
}

// The value in `column` read as `type`; nullopt when the stored bytes do not fit that type.
std::optional<SaveValue> Decode(SaveValueType type, const SqliteStatement& row, int column) {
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

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

struct SaveStore::Impl {
    SqliteDatabase db;
    mutable SqliteStatement select, has, list;
    SqliteStatement upsert;
    std::vector<uint8_t> scratch;
    bool ready = false;

    explicit Impl(const std::filesystem::path& file) : db("save store", file, kSchema) {
        ready = db.IsOpen() && db.Prepare(select, "SELECT type, value FROM save WHERE key = ?1") &&
                db.Prepare(has, "SELECT 1 FROM save WHERE key = ?1") &&
                db.Prepare(list, "SELECT key, type, value FROM save ORDER BY key") &&
                db.Prepare(upsert,
                           "INSERT INTO save(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value");
    }

    // The stored value of `key` when it holds a `wanted`; nullopt (reported unless the key is
    // simply absent) otherwise.
    std::optional<SaveValue> Load(std::string_view key, SaveValueType wanted) const {
        if (!ready) return std::nullopt;
        SqliteStatement::ResetOnExit reset(select);
        select.BindText(1, key);
        int rc = select.Step();
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            db.Report("cannot read key " + Quoted(key) + ": " + db.LastError() +
                      "; using the default");
            return std::nullopt;
        }
        std::string_view typeName = select.ColumnText(0);
        std::optional<SaveValueType> stored = ParseType(typeName);
        if (!stored) {
            db.Report("key " + Quoted(key) + " has unknown type \"" + std::string(typeName) +
                      "\"; using the default");
            return std::nullopt;
        }
        const std::string wantedName(SaveValueTypeName(wanted));
        if (*stored != wanted) {
            db.Report("key " + Quoted(key) + " holds " + std::string(typeName) + ", not " +
                      wantedName + "; using the default");
            return std::nullopt;
        }
        std::optional<SaveValue> value = Decode(wanted, select, 1);
        if (!value) {
            db.Report("key " + Quoted(key) + ": the stored " + wantedName +
                      " cannot be decoded; using the default");
        }
        return value;
    }

    template <typename BindValue>
    bool Store(std::string_view key, SaveValueType type, BindValue bindValue) {
        if (!ready) return false;
        if (!db.CanWrite()) {
            db.WriteFailed("cannot write key " + Quoted(key) + ": its batch has already failed");
            return false;
        }
        SqliteStatement::ResetOnExit reset(upsert);
        upsert.BindText(1, key);
        upsert.BindText(2, SaveValueTypeName(type));
        bindValue(upsert);
        if (upsert.Step() != SQLITE_DONE) {
            db.WriteFailed("cannot write key " + Quoted(key) + ": " + db.LastError());
            return false;
        }
        db.WriteSucceeded();
        return true;
    }
};

SaveStore::SaveStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>(file)) {}

SaveStore::~SaveStore() = default;

bool SaveStore::IsOpen() const {
    return impl_->ready;
}

const std::filesystem::path& SaveStore::File() const {
    return impl_->db.File();
}

int32_t SaveStore::GetInt(std::string_view key, int32_t def) const {
    std::optional<SaveValue> value = impl_->Load(key, SaveValueType::Int);
    return value ? std::get<int32_t>(*value) : def;
}

std::vector<int32_t> SaveStore::GetIntArray(std::string_view key,
                                            const std::vector<int32_t>& def) const {
    std::optional<SaveValue> value = impl_->Load(key, SaveValueType::IntArray);
    return value ? std::get<std::vector<int32_t>>(std::move(*value)) : def;
}

std::vector<bool> SaveStore::GetBoolArray(std::string_view key,
                                          const std::vector<bool>& def) const {
    std::optional<SaveValue> value = impl_->Load(key, SaveValueType::BoolArray);
    return value ? std::get<std::vector<bool>>(std::move(*value)) : def;
}

bool SaveStore::SetInt(std::string_view key, int32_t value) {
    return impl_->Store(key, SaveValueType::Int,
                        [value](SqliteStatement& s) { s.BindInt(3, value); });
}

bool SaveStore::SetIntArray(std::string_view key, const std::vector<int32_t>& values) {
    ArrayCodec::EncodeInts(values, impl_->scratch);
    return impl_->Store(key, SaveValueType::IntArray,
                        [this](SqliteStatement& s) { s.BindBlob(3, impl_->scratch); });
}

bool SaveStore::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    ArrayCodec::EncodeBools(values, impl_->scratch);
    return impl_->Store(key, SaveValueType::BoolArray,
                        [this](SqliteStatement& s) { s.BindBlob(3, impl_->scratch); });
}

bool SaveStore::HasKey(std::string_view key) const {
    if (!impl_->ready) return false;
    SqliteStatement::ResetOnExit reset(impl_->has);
    impl_->has.BindText(1, key);
    return impl_->has.Step() == SQLITE_ROW;
}

std::vector<SaveEntry> SaveStore::Entries() const {
    std::vector<SaveEntry> entries;
    if (!impl_->ready) return entries;
    SqliteStatement& list = impl_->list;
    SqliteStatement::ResetOnExit reset(list);
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW) {
        std::string key(list.ColumnText(0));
        std::optional<SaveValueType> type = ParseType(list.ColumnText(1));
        std::optional<SaveValue> value = type ? Decode(*type, list, 2) : std::nullopt;
        if (!value) {
            impl_->db.Report("key " + Quoted(key) + ": stored value of type \"" +
                             std::string(list.ColumnText(1)) + "\" cannot be decoded; left out");
            continue;
        }
        entries.push_back({std::move(key), std::move(*value)});
    }
    if (rc != SQLITE_DONE) impl_->db.Report("cannot list the keys: " + impl_->db.LastError());
    return entries;
}

SaveStore::Batch::Batch(SaveStore& store) : store_(store) {
    SqliteDatabase& db = store_.impl_->db;
    if (store_.impl_->ready && db.BeginSavepoint()) {
        depth_ = db.SavepointDepth();
        failuresAtStart_ = db.WriteFailureCount();
    }
}

SaveStore::Batch::~Batch() {
    if (depth_ == 0) return;
    assert(store_.impl_->db.SavepointDepth() == depth_ && "batches must end in reverse order");
    store_.impl_->db.RollbackSavepoint();
}

bool SaveStore::Batch::Commit() {
    if (depth_ == 0) return false;
    SqliteDatabase& db = store_.impl_->db;
    assert(db.SavepointDepth() == depth_ && "batches must end in reverse order");
    depth_ = 0;
    if (db.WriteFailureCount() != failuresAtStart_) {
        // The failed write was reported when it happened; commit none of the rest.
        db.RollbackSavepoint();
        return false;
    }
    return db.ReleaseSavepoint();
}

}  // namespace engine
