/*
 * Reads, writes and lists one SQLite table through statements prepared once in the constructor. A
 * typed read checks the stored type tag before the value is decoded, and a value it cannot use
 * puts its key into unreadable_. Store and Delete look there before they change a row, then go
 * through Run, which passes failures on to the database object. Calls share the statements, so
 * each use has a ResetOnExit guard.
 */
#include "engine/storage/KeyValueTable.h"

#include <sqlite3.h>

namespace engine {

namespace {

// Keys come from the file and may hold any bytes: the database escapes every message it prints.
std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted.append(key).append(1, '"');
    return quoted;
}

}  // namespace

KeyValueTable::KeyValueTable(const Layout& layout, const std::filesystem::path& file,
                             StoreAccess access)
    : layout_(layout), db_(std::string(layout.label), file, layout.schema, access) {
    const std::string table(layout_.schema.table);
    // The chain stops at the first failure, so ready_ is true only with the file open and all five
    // statements prepared. The table name is joined into the SQL text because SQLite cannot bind
    // identifiers; keys and values are bound.
    ready_ = db_.IsOpen() &&
             db_.Prepare(select_, "SELECT type, value FROM " + table + " WHERE key = ?1") &&
             db_.Prepare(has_, "SELECT 1 FROM " + table + " WHERE key = ?1") &&
             db_.Prepare(list_, "SELECT key, type, value FROM " + table + " ORDER BY key") &&
             db_.Prepare(upsert_, "INSERT INTO " + table +
                                      "(key, type, value) VALUES(?1, ?2, ?3) "
                                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                      "value = excluded.value") &&
             db_.Prepare(remove_, "DELETE FROM " + table + " WHERE key = ?1");
}

bool KeyValueTable::Has(std::string_view key) const {
    if (!ready_) return false;
    SqliteStatement::ResetOnExit reset(has_);
    has_.BindText(1, key);
    // Any result but a row, an error included, reads as absent. The type is not looked at, so true
    // does not promise that a typed read will succeed.
    return has_.Step() == SQLITE_ROW;
}

bool KeyValueTable::Delete(std::string_view key) {
    // Deleting loses an unreadable value just as replacing does, so the copy comes first here too.
    if (!ready_ || !KeepCopyBeforeReplacing(key)) return false;
    SqliteStatement::ResetOnExit reset(remove_);
    remove_.BindText(1, key);
    // SQLite ends with SQLITE_DONE whether or not a row matched, which is why deleting an absent
    // key returns true.
    return Run(remove_, key, "delete");
}

// The common path of StoreInt, StoreText and StoreBlob, which differ only in how bindValue fills
// parameter 3. `type` indexes layout_.typeNames directly, so it must be a position in that list.
template <typename BindValue>
bool KeyValueTable::Store(std::string_view key, int type, BindValue bindValue) {
    if (!ready_) return false;
    // Tested before KeepCopyBeforeReplacing, so a write refused here makes no copy of the store.
    if (!db_.CanWrite()) {
        db_.WriteFailed("cannot write key " + Quoted(key) + ": its batch has already failed");
        return false;
    }
    if (!KeepCopyBeforeReplacing(key)) return false;
    SqliteStatement::ResetOnExit reset(upsert_);
    upsert_.BindText(1, key);
    upsert_.BindText(2, layout_.typeNames[type]);
    bindValue(upsert_);
    return Run(upsert_, key, "write");
}

bool KeyValueTable::StoreInt(std::string_view key, int type, int64_t value) {
    return Store(key, type, [value](SqliteStatement& s) { s.BindInt(3, value); });
}

// The lambda holds only a view of the text; binding and stepping both happen inside Store, while
// the caller's characters are still alive.
bool KeyValueTable::StoreText(std::string_view key, int type, std::string_view value) {
    return Store(key, type, [value](SqliteStatement& s) { s.BindText(3, value); });
}

bool KeyValueTable::StoreBlob(std::string_view key, int type, std::span<const uint8_t> value) {
    return Store(key, type, [value](SqliteStatement& s) { s.BindBlob(3, value); });
}

// True means the write may go ahead. A key counts as unreadable only after a read, the listing or
// RejectStoredValue has marked it. Marks are not removed, so copyKept_ is what stops a later write
// from making a second copy.
bool KeyValueTable::KeepCopyBeforeReplacing(std::string_view key) {
    if (copyKept_ || db_.IsReadOnly() || !unreadable_.contains(key)) return true;
    std::string error;
    std::filesystem::path copy = db_.KeepCopy(error);
    if (copy.empty()) {
        db_.WriteFailed("key " + Quoted(key) +
                        " holds a value that cannot be read, and no copy of the store can be "
                        "kept before replacing it (" +
                        error + "); not replaced");
        return false;
    }
    // One copy holds every unreadable value: the game never writes one.
    copyKept_ = true;
    db_.Report("key " + Quoted(key) + " held a value that cannot be read; kept a copy of " +
               db_.File().string() + " as " + copy.string() + " before replacing it");
    return true;
}

bool KeyValueTable::Run(SqliteStatement& statement, std::string_view key, const char* what) {
    // These statements return no rows, so SQLITE_DONE is the only successful result.
    if (statement.Step() != SQLITE_DONE) {
        db_.WriteFailed(std::string("cannot ") + what + " key " + Quoted(key) + ": " +
                        db_.LastError());
        return false;
    }
    // Inside a batch nothing has reached the file yet: only the batch's commit ends a run of
    // failures.
    if (db_.SavepointDepth() == 0) db_.WriteSucceeded();
    return true;
}

// The position in the list is the type's number: with the names "a", "b" and "c", the tag "c"
// gives 2 and "d" gives nullopt.
std::optional<int> KeyValueTable::ParseType(std::string_view name) const {
    for (size_t i = 0; i < layout_.typeNames.size(); ++i) {
        if (layout_.typeNames[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// On true, select_ still stands on the row, so Load can decode column 1 before its guard resets
// the statement. An absent key gives false without a message.
bool KeyValueTable::SelectHolding(std::string_view key, int wanted) const {
    select_.BindText(1, key);
    int rc = select_.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        db_.Report("cannot read key " + Quoted(key) + ": " + db_.LastError() +
                   "; using the default");
        return false;
    }
    std::string_view typeName = select_.ColumnText(0);
    std::optional<int> stored = ParseType(typeName);
    // An empty optional differs from any int, so this marks an unknown tag as well as a known one
    // of the wrong type.
    if (stored != wanted) unreadable_.emplace(key);
    if (!stored && layout_.reportsUnknownType) {
        db_.ReportOnce(key, "key " + Quoted(key) + " has unknown type \"" + std::string(typeName) +
                                "\"; using the default");
        return false;
    }
    // An unknown tag also arrives here when reportsUnknownType is false, and the message then
    // shows the tag as stored.
    if (stored != wanted) {
        db_.ReportOnce(key, "key " + Quoted(key) + " holds " + std::string(typeName) + ", not " +
                                std::string(layout_.typeNames[wanted]) + "; using the default");
        return false;
    }
    return true;
}

// A failure ends the loop in Entries just as the last row does, so the caller then gets the
// entries read up to that point.
bool KeyValueTable::NextListed() const {
    int rc = list_.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db_.Report("cannot list the keys: " + db_.LastError());
    return false;
}

// Load calls this when the tag matched but decode gave nothing. The key gets the same mark as one
// of the wrong type, so a later write keeps a copy first.
void KeyValueTable::ReportUnfit(std::string_view key, int wanted) const {
    unreadable_.emplace(key);
    db_.ReportOnce(key, "key " + Quoted(key) + ": the stored " +
                            std::string(layout_.typeNames[wanted]) + " cannot be " +
                            std::string(layout_.unfit) + "; using the default");
}

// Takes the type tag from the row list_ stands on, so it has to run before the next step. Entries
// marks the key as unreadable itself.
void KeyValueTable::ReportLeftOut(std::string_view key) const {
    // The listing runs for every snapshot: one line per key and run is enough.
    db_.ReportOnce(key, "key " + Quoted(key) + ": stored value of type \"" +
                            std::string(list_.ColumnText(1)) + "\" cannot be " +
                            std::string(layout_.unfit) + "; left out");
}

}  // namespace engine
