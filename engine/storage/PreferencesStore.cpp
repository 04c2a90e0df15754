/*
 * Keeps integers and strings by key in the SQLite table prefs. PreferencesTable gives the shared
 * TypedKeyValueTable its layout and the decoding of a row, and the store's methods forward to that
 * table. A read names the type it wants and falls back to the caller's default when no value comes
 * back; a write hands over the type along with the value.
 */
#include "engine/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <array>
#include <optional>

#include "engine/storage/TypedKeyValueTable.h"

namespace engine {

namespace {

// OR rather than IN: see the save store.
constexpr std::string_view kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type = 'int' OR type = 'string'), value NOT NULL) WITHOUT ROWID";
constexpr std::array<std::string_view, 2> kTypeNames{PreferenceTypeName(PreferenceType::Int),
                                                     PreferenceTypeName(PreferenceType::String)};

struct PreferencesTable {
    using Type = PreferenceType;
    using Value = PreferenceValue;
    using Entry = PreferenceEntry;

    // SqliteDatabase compares the CREATE text and the version with those in the file and treats a
    // mismatch as damage, so even a changed space in kCreateSql makes existing stores be moved
    // aside.
    static constexpr KeyValueTable::Layout kLayout{
        "preferences store",
        {"prefs", kCreateSql, 0x43436c50 /* "CClP" */, 1},
        kTypeNames,
        "read",
        false};

    // The value column declares no type, so SQLite keeps whatever storage class was written. The
    // type tag alone does not prove what the row holds, and a mismatch gives nullopt.
    static std::optional<PreferenceValue> Decode(PreferenceType type, const SqliteStatement& row,
                                                 int column) {
        if (type == PreferenceType::String) {
            if (row.ColumnType(column) != SQLITE_TEXT) return std::nullopt;
            return PreferenceValue{std::string(row.ColumnText(column))};
        }
        if (row.ColumnType(column) != SQLITE_INTEGER) return std::nullopt;
        int64_t value = row.ColumnInt(column);
        // SQLite integers have 64 bits: 2147483648 is refused here, where the cast would turn it
        // into -2147483648.
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return PreferenceValue{static_cast<int32_t>(value)};
    }
};

}  // namespace

struct PreferencesStore::Impl {
    TypedKeyValueTable<PreferencesTable> table;

    Impl(const std::filesystem::path& file, StoreAccess access) : table(file, access) {}
};

PreferencesStore::PreferencesStore(const std::filesystem::path& file, StoreAccess access)
    : impl_(std::make_unique<Impl>(file, access)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
PreferencesStore::~PreferencesStore() = default;

bool PreferencesStore::IsOpen() const {
    return impl_->table.IsReady();
}

const std::filesystem::path& PreferencesStore::File() const {
    return impl_->table.Database().File();
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t def) const {
    // std::get throws on another alternative, so this relies on Decode building an int32_t for
    // PreferenceType::Int.
    std::optional<PreferenceValue> value = impl_->table.Load(key, PreferenceType::Int);
    return value ? std::get<int32_t>(*value) : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<PreferenceValue> value = impl_->table.Load(key, PreferenceType::String);
    return value ? std::get<std::string>(std::move(*value)) : std::string(def);
}

bool PreferencesStore::SetInt(std::string_view key, int32_t value) {
    return impl_->table.StoreInt(key, PreferenceType::Int, value);
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return impl_->table.StoreText(key, PreferenceType::String, value);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return impl_->table.Has(key);
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    return impl_->table.Delete(key);
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
    return impl_->table.Entries();
}

}  // namespace engine
