#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

class WalCheckpointer;

// One SQLite file holding one key-value table, shared plumbing of the save and preferences
// stores. Opening checks the file and moves a damaged or foreign one aside (never deletes it)
// before starting a fresh store. Every problem is one line on stderr, prefixed by the label.
class SqliteDatabase {
  public:
    struct Schema {
        std::string_view table;
        // Exactly as SQLite keeps it in sqlite_master; any other text means a foreign schema.
        std::string_view createSql;
        int32_t applicationId = 0;
        int32_t version = 1;
    };

    SqliteDatabase(std::string label, std::filesystem::path file, const Schema& schema);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    const std::filesystem::path& File() const { return file_; }

    // Prepares a statement on this connection and reports a failure.
    bool Prepare(SqliteStatement& statement, std::string_view sql);

    void Report(const std::string& message) const;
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
    // Reports the first of a run of failing writes; the run ends with the next success.
    void WriteFailed(const std::string& what);
    void WriteSucceeded() { writesFailing_ = false; }
    uint64_t WriteFailureCount() const { return writeFailures_; }

  private:
    enum class OpenResult { Ok, Damaged, Failed };

    void Open();
    OpenResult TryOpen(std::string& reason);
    OpenResult CheckContents(std::string& reason);
    bool CreateSchema(std::string& reason);
    // Returns true when the file runs in WAL mode.
    bool ChooseJournal();
    void StartCheckpointer();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int logPages);
    bool Exec(const char* sql);
    void Close();

    std::string label_;
    std::filesystem::path file_;
    Schema schema_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    SqliteStatement savepoint_, release_, rollbackTo_;
    int savepointDepth_ = 0;
    bool writesFailing_ = false;
    uint64_t writeFailures_ = 0;
};

}  // namespace engine
