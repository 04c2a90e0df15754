#include "engine/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <optional>

#include "engine/storage/SqliteDatabase.h"

namespace engine {

namespace {

// OR rather than IN: see the save store.
constexpr std::string_view kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type = 'int' OR type = 'string'), value NOT NULL) WITHOUT ROWID";
constexpr SqliteDatabase::Schema kSchema{"prefs", kCreateSql, 0x43436c50 /* "CClP" */, 1};

std::optional<PreferenceType> ParseType(std::string_view name) {
    for (auto type : {PreferenceType::Int, PreferenceType::String}) {
        if (PreferenceTypeName(type) == name) return type;
    }
    return std::nullopt;
}

std::optional<PreferenceValue> Decode(PreferenceType type, const SqliteStatement& row, int column) {
    if (type == PreferenceType::String) {
        if (row.ColumnType(column) != SQLITE_TEXT) return std::nullopt;
        return PreferenceValue{std::string(row.ColumnText(column))};
    }
    if (row.ColumnType(column) != SQLITE_INTEGER) return std::nullopt;
    int64_t value = row.ColumnInt(column);
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return PreferenceValue{static_cast<int32_t>(value)};
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

struct PreferencesStore::Impl {
    SqliteDatabase db;
    mutable SqliteStatement select, has, list;
    SqliteStatement upsert, remove;
    bool ready = false;

    explicit Impl(const std::filesystem::path& file) : db("preferences store", file, kSchema) {
        ready = db.IsOpen() && db.Prepare(select, "SELECT type, value FROM prefs WHERE key = ?1") &&
                db.Prepare(has, "SELECT 1 FROM prefs WHERE key = ?1") &&
                db.Prepare(list, "SELECT key, type, value FROM prefs ORDER BY key") &&
                db.Prepare(upsert,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value") &&
                db.Prepare(remove, "DELETE FROM prefs WHERE key = ?1");
    }

    std::optional<PreferenceValue> Load(std::string_view key, PreferenceType wanted) const {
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
        std::optional<PreferenceType> stored = ParseType(typeName);
        const std::string wantedName(PreferenceTypeName(wanted));
        if (stored != wanted) {
            db.Report("key " + Quoted(key) + " holds " + std::string(typeName) + ", not " +
                      wantedName + "; using the default");
            return std::nullopt;
        }
        std::optional<PreferenceValue> value = Decode(wanted, select, 1);
        if (!value) {
            db.Report("key " + Quoted(key) + ": the stored " + wantedName +
                      " cannot be read; using the default");
        }
        return value;
    }

    // Runs a prepared write whose bindings are set; reports a failure.
    bool Run(SqliteStatement& statement, std::string_view key, const char* what) {
        if (statement.Step() != SQLITE_DONE) {
            db.WriteFailed(std::string("cannot ") + what + " key " + Quoted(key) + ": " +
                           db.LastError());
            return false;
        }
        db.WriteSucceeded();
        return true;
    }

    template <typename BindValue>
    bool Store(std::string_view key, PreferenceType type, BindValue bindValue) {
        if (!ready) return false;
        SqliteStatement::ResetOnExit reset(upsert);
        upsert.BindText(1, key);
        upsert.BindText(2, PreferenceTypeName(type));
        bindValue(upsert);
        return Run(upsert, key, "write");
    }
};

PreferencesStore::PreferencesStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>(file)) {}

PreferencesStore::~PreferencesStore() = default;

bool PreferencesStore::IsOpen() const {
    return impl_->ready;
}

const std::filesystem::path& PreferencesStore::File() const {
    return impl_->db.File();
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t def) const {
    std::optional<PreferenceValue> value = impl_->Load(key, PreferenceType::Int);
    return value ? std::get<int32_t>(*value) : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<PreferenceValue> value = impl_->Load(key, PreferenceType::String);
    return value ? std::get<std::string>(std::move(*value)) : std::string(def);
}

bool PreferencesStore::SetInt(std::string_view key, int32_t value) {
    return impl_->Store(key, PreferenceType::Int,
                        [value](SqliteStatement& s) { s.BindInt(3, value); });
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Store(key, PreferenceType::String,
                        [value](SqliteStatement& s) { s.BindText(3, value); });
}

bool PreferencesStore::HasKey(std::string_view key) const {
    if (!impl_->ready) return false;
    SqliteStatement::ResetOnExit reset(impl_->has);
    impl_->has.BindText(1, key);
    return impl_->has.Step() == SQLITE_ROW;
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    if (!impl_->ready) return false;
    SqliteStatement::ResetOnExit reset(impl_->remove);
    impl_->remove.BindText(1, key);
    return impl_->Run(impl_->remove, key, "delete");
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    if (!impl_->ready) return entries;
    SqliteStatement& list = impl_->list;
    SqliteStatement::ResetOnExit reset(list);
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW) {
        std::string key(list.ColumnText(0));
        std::optional<PreferenceType> type = ParseType(list.ColumnText(1));
        std::optional<PreferenceValue> value = type ? Decode(*type, list, 2) : std::nullopt;
        if (!value) {
            impl_->db.Report("key " + Quoted(key) + ": stored value of type \"" +
                             std::string(list.ColumnText(1)) + "\" cannot be read; left out");
            continue;
        }
        entries.push_back({std::move(key), std::move(*value)});
    }
    if (rc != SQLITE_DONE) impl_->db.Report("cannot list the keys: " + impl_->db.LastError());
    return entries;
}

}  // namespace engine
