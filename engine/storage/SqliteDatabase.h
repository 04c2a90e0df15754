#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoreAccess.h"

struct sqlite3;

namespace engine {

class WalCheckpointer;

// One SQLite file holding one key-value table, shared plumbing of the save and preferences
// stores. Opening checks the file and moves a damaged or foreign one aside (never deletes it)
// before starting a fresh store; a fresh store is made whole under another name and then
// renamed into place, so a crash while it is made never leaves a half-made file. Every problem
// is one line in the log, prefixed by the label, with whatever it quotes made printable.
class SqliteDatabase {
  public:
    struct Schema {
        std::string_view table;
        // Exactly as SQLite keeps it in sqlite_master; any other text means a foreign schema.
        std::string_view createSql;
        int32_t applicationId = 0;
        int32_t version = 1;
    };

    // An empty `file` keeps nothing and says nothing: the caller has said why already.
    SqliteDatabase(std::string label, std::filesystem::path file, const Schema& schema,
                   StoreAccess access = StoreAccess::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Open, but every write fails (a read-only file or data directory). Said once at the open;
    // the failing writes are not reported again.
    bool IsReadOnly() const { return readOnly_; }
    sqlite3* Handle() const { return db_; }
    const std::filesystem::path& File() const { return file_; }

    // Prepares a statement on this connection and reports a failure.
    bool Prepare(SqliteStatement& statement, std::string_view sql);

    void Report(const std::string& message) const;
    // The same message, written only the first time `key` is reported by this store.
    void ReportOnce(std::string_view key, const std::string& message) const;
    std::string LastError() const;

    // Nested transactions: every Begin opens a savepoint inside the current one. Release of the
    // outermost one commits. Both return false (and report) on failure; a failed release is
    // rolled back so nothing half-done stays pending.
    bool BeginSavepoint();
    bool ReleaseSavepoint();
    void RollbackSavepoint();
    int SavepointDepth() const { return savepointDepth_; }

    // False while a savepoint is open but SQLite has already dropped its transaction (it does so
    // on a full disk or an I/O error): a write then would commit on its own and break atomicity.
    bool CanWrite() const;
    // Reports the first of a run of failing writes; the run ends with the next write that
    // reaches the file (a write outside a batch, or a batch's outermost commit).
    void WriteFailed(const std::string& what);
    void WriteSucceeded() { writesFailing_ = false; }
    uint64_t WriteFailureCount() const { return writeFailures_; }

    // Copies the committed contents, byte for byte, to the first free "<file>.damaged-N", as a
    // backup before something that cannot be read is replaced. Returns the copy's path, or an
    // empty path with `error` set.
    std::filesystem::path KeepCopy(std::string& error) const;

  private:
    enum class OpenResult { Ok, Damaged, Failed };
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };

    void Open();
    OpenResult TryOpen(std::string& reason);
    // Opens the existing file; returns the SQLite result code.
    int OpenConnection(OpenMode mode);
    // The detailed code of the last failure on the connection, else `openResult`.
    int ErrorCode(int openResult) const;
    // Makes a fresh store beside the file and renames it into place.
    bool CreateFresh(std::string& reason);
    OpenResult CheckContents(std::string& reason);
    static bool CreateSchema(sqlite3* db, const Schema& schema, std::string& reason);
    // Returns true when the file runs in WAL mode.
    bool ChooseJournal();
    void StartCheckpointer();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int logPages);
    bool Exec(const char* sql);
    void Close();

    std::string label_;
    std::filesystem::path file_;
    Schema schema_;
    StoreAccess access_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool immutable_ = false;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    SqliteStatement savepoint_, release_, rollbackTo_;
    int savepointDepth_ = 0;
    bool writesFailing_ = false;
    uint64_t writeFailures_ = 0;
    mutable uint64_t onceId_ = 0;
};

}  // namespace engine
