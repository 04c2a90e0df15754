#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"

namespace engine {

// The key, type and value table under the save and preferences stores: its prepared
// statements, the checks and messages of a typed read, the writes and the listing. A type is
// known here by its position in the store's list of type names; TypedKeyValueTable turns it
// into the store's own enum and values. Used only by the storage classes.
class KeyValueTable {
  public:
    // What tells one store's table from another's.
    struct Layout {
        std::string_view label;  // starts every message, e.g. "save store"
        SqliteDatabase::Schema schema;
        // The type tags as stored, in the order of the store's type enum.
        std::span<const std::string_view> typeNames;
        // Said of a value its type cannot hold: it "cannot be <unfit>".
        std::string_view unfit;
        // Whether a read reports a tag outside the list as unknown rather than as a mismatch.
        bool reportsUnknownType = false;
    };

    KeyValueTable(const KeyValueTable&) = delete;
    KeyValueTable& operator=(const KeyValueTable&) = delete;

    // False when the file could not be opened or a statement not prepared; reads then find
    // nothing and writes fail.
    bool IsReady() const { return ready_; }
    SqliteDatabase& Database() { return db_; }
    const SqliteDatabase& Database() const { return db_; }

    bool Has(std::string_view key) const;
    // True when the key is absent afterwards (an absent key included).
    bool Delete(std::string_view key);
    // The caller found the stored value of `key` unusable although it could be read (out of
    // its range, say): as for a value that cannot be read, a copy of the store is kept before
    // the first write replaces it.
    void RejectStoredValue(std::string_view key) { unreadable_.emplace(key); }

  protected:
    KeyValueTable(const Layout& layout, const std::filesystem::path& file, StoreAccess access);
    ~KeyValueTable() = default;

    // A write replaces the key's value and its type. The first write or delete that would replace
    // a value found unreadable first keeps a copy of the whole store (KeepCopyBeforeReplacing).
    bool StoreInt(std::string_view key, int type, int64_t value);
    bool StoreText(std::string_view key, int type, std::string_view value);
    bool StoreBlob(std::string_view key, int type, std::span<const uint8_t> value);

    // The value of `key` read by decode(row, column) when the key holds type `wanted`; nullopt
    // (reported unless the key is simply absent) otherwise. decode returns an optional. A key
    // that cannot be read is reported once while the store is open, by a read or the listing.
    template <typename Decode>
    auto Load(std::string_view key, int wanted, Decode decode) const
        -> decltype(decode(std::declval<const SqliteStatement&>(), 0)) {
        if (!ready_) return std::nullopt;
        SqliteStatement::ResetOnExit reset(select_);
        if (!SelectHolding(key, wanted)) return std::nullopt;
        auto value = decode(std::as_const(select_), 1);
        if (!value) ReportUnfit(key, wanted);
        return value;
    }

    // Every key with its value as Entry{key, value}, sorted by key; decode(type, row, column)
    // reads a value. A value with an unknown type or that cannot be decoded is reported and
    // left out.
    template <typename Entry, typename Decode>
    std::vector<Entry> Entries(Decode decode) const {
        std::vector<Entry> entries;
        if (!ready_) return entries;
        SqliteStatement::ResetOnExit reset(list_);
        while (NextListed()) {
            std::string key(list_.ColumnText(0));
            std::optional<int> type = ParseType(list_.ColumnText(1));
            decltype(decode(0, std::as_const(list_), 2)) value;
            if (type) value = decode(*type, std::as_const(list_), 2);
            if (!value) {
                ReportLeftOut(key);
                unreadable_.insert(key);
                continue;
            }
            entries.push_back({std::move(key), std::move(*value)});
        }
        return entries;
    }

  private:
    std::optional<int> ParseType(std::string_view name) const;
    // Steps the select on `key`; true when it stands on a row holding `wanted`.
    bool SelectHolding(std::string_view key, int wanted) const;
    // Steps the listing; false at its end or on a failure (reported).
    bool NextListed() const;
    template <typename BindValue>
    bool Store(std::string_view key, int type, BindValue bindValue);
    // Runs a prepared write whose bindings are set; reports a failure.
    bool Run(SqliteStatement& statement, std::string_view key, const char* what);
    void ReportUnfit(std::string_view key, int wanted) const;
    void ReportLeftOut(std::string_view key) const;
    // False when `key` holds a value that could not be read and no copy of the store can be
    // kept before it is replaced; the write is then refused.
    bool KeepCopyBeforeReplacing(std::string_view key);

    Layout layout_;
    SqliteDatabase db_;
    mutable SqliteStatement select_, has_, list_;
    SqliteStatement upsert_, remove_;
    bool ready_ = false;
    // Keys whose stored value a read could not use (another type, undecodable bytes, or
    // rejected by the caller): the original is kept before the game's default replaces it.
    mutable std::set<std::string, std::less<>> unreadable_;
    bool copyKept_ = false;
};

}  // namespace engine
