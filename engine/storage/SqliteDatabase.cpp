#include "engine/storage/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DamagedFileMover.h"
#include "engine/storage/SqliteFileHeader.h"
#include "engine/storage/StorageSync.h"
#include "engine/storage/WalCheckpointer.h"
#include "engine/text/PrintableText.h"

namespace engine {

namespace {

// Only this process writes the stores (the data directory is locked), so a busy database means
// another program, such as a backup tool, holds it for a moment. Waiting longer than this would
// stall a frame; the write fails and is reported instead.
constexpr int kBusyTimeoutMs = 250;
// Log size, in pages, at which the background checkpoint starts (SQLite's own default).
constexpr int kCheckpointPages = 1000;
// The log restarts from its beginning only once a checkpoint has caught up with the writer,
// which needs a pause between writes. Should the writes never pause, the writer folds the log
// itself at this size (one slow write) rather than let the file grow without end.
constexpr int kLogPagesLimit = 4000;

bool IsDamage(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A file in write-ahead-log mode that cannot be written, or whose folder cannot, fails to open
// with one of these: SQLite cannot make or write the log's index file.
bool IsReadOnlyRefusal(int rc) {
    return (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY;
}

// Percent-escapes a path for a "file:" URI.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Makes a rename into `folder` durable; a crash of the game alone never needs it.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string label, std::filesystem::path file, const Schema& schema,
                               StoreAccess access)
    : label_(std::move(label)), file_(std::move(file)), schema_(schema), access_(access) {
    Open();
}

SqliteDatabase::~SqliteDatabase() {
    while (savepointDepth_ > 0) RollbackSavepoint();
    Close();
}

void SqliteDatabase::Report(const std::string& message) const {
    Log::Warning("%s: %s", label_.c_str(), PrintableText(message).c_str());
}

void SqliteDatabase::ReportOnce(std::string_view key, const std::string& message) const {
    // Once for this store while it is open; a store opened again reports afresh.
    static std::atomic<uint64_t> opened{0};
    if (onceId_ == 0) onceId_ = ++opened;
    std::string onceKey = "store " + std::to_string(onceId_) + "|";
    onceKey.append(key);
    Log::Once(onceKey, LogLevel::Warning, "%s: %s", label_.c_str(), PrintableText(message).c_str());
}

std::string SqliteDatabase::LastError() const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : "not open";
}

bool SqliteDatabase::Prepare(SqliteStatement& statement, std::string_view sql) {
    if (statement.Prepare(db_, sql) == SQLITE_OK) return true;
    Report("cannot prepare \"" + std::string(sql) + "\": " + LastError());
    return false;
}

void SqliteDatabase::Open() {
    if (file_.empty()) return;
    const std::string name = file_.string();
    std::string reason;
    OpenResult result = TryOpen(reason);
    if (result == OpenResult::Failed) {
        // No reason: a read-only folder without a saved game, which the folder has said.
        if (!reason.empty())
            Report("cannot open " + name + " (" + reason + "); nothing will be kept");
        return;
    }
    if (result == OpenResult::Ok) return;

    std::string moveError;
    std::filesystem::path movedTo = DamagedFileMover::MoveAside(file_, moveError);
    if (movedTo.empty()) {
        Report(name + " is damaged (" + reason + ") and was left in place: " + moveError +
               "; nothing will be kept");
        return;
    }
    std::string freshReason;
    if (TryOpen(freshReason) != OpenResult::Ok) {
        Close();
        Report(name + " is damaged (" + reason + "); moved it to " + movedTo.string() +
               ", but a fresh store cannot be started (" + freshReason + "); nothing will be kept");
        return;
    }
    Report(name + " is damaged (" + reason + "); moved it to " + movedTo.string() +
           " and started a fresh store");
}

SqliteDatabase::OpenResult SqliteDatabase::TryOpen(std::string& reason) {
    if (std::optional<std::string> problem = SqliteFileHeader::Problem(file_)) {
        reason = *problem;
        return OpenResult::Damaged;
    }
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
        if (access_ == StoreAccess::ReadOnly) {
            reason.clear();
            return OpenResult::Failed;
        }
        if (DamagedFileMover::HasCompanions(file_)) {
            // SQLite would replay that log into the fresh file.
            reason = "a journal left without its database";
            return OpenResult::Damaged;
        }
        if (!CreateFresh(reason)) return OpenResult::Failed;
    }

    // As asked first; then, where the file or its folder refuses writes, read-only; then
    // read-only with the immutable flag, which needs no index file for the log. A log that was
    // never folded back (the game was killed) cannot be read that last way; that is said.
    std::vector<OpenMode> modes{OpenMode::ReadOnly, OpenMode::Immutable};
    if (access_ == StoreAccess::ReadWrite) modes.insert(modes.begin(), OpenMode::ReadWrite);
    int rc = SQLITE_OK;
    OpenResult result = OpenResult::Failed;
    for (OpenMode mode : modes) {
        Close();
        rc = OpenConnection(mode);
        result = rc == SQLITE_OK ? CheckContents(reason) : OpenResult::Failed;
        if (result != OpenResult::Failed || !IsReadOnlyRefusal(ErrorCode(rc))) break;
    }
    std::error_code sizeError;
    if (result == OpenResult::Ok && immutable_ &&
        std::filesystem::file_size(WithSuffix(file_, "-wal"), sizeError) > 0 && !sizeError) {
        Report(file_.string() + ": its last changes, in its log, cannot be read here");
    }
    if (result != OpenResult::Ok) {
        if (rc != SQLITE_OK) {
            reason = LastError();
            if (IsDamage(rc)) result = OpenResult::Damaged;
        }
        Close();
        return result;
    }
    bool wal = ChooseJournal();
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_commit_hook(
        db_,
        [](void*) {
            StorageSync::Committed();
            return 0;  // go on with the commit
        },
        nullptr);

    if (savepoint_.Prepare(db_, "SAVEPOINT batch") != SQLITE_OK ||
        release_.Prepare(db_, "RELEASE batch") != SQLITE_OK ||
        rollbackTo_.Prepare(db_, "ROLLBACK TO batch") != SQLITE_OK) {
        reason = LastError();
        Close();
        return OpenResult::Failed;
    }
    if (wal) StartCheckpointer();
    return OpenResult::Ok;
}

int SqliteDatabase::ErrorCode(int openResult) const {
    return db_ != nullptr ? sqlite3_extended_errcode(db_) : openResult;
}

int SqliteDatabase::OpenConnection(OpenMode mode) {
    int rc;
    immutable_ = mode == OpenMode::Immutable;
    if (immutable_) {
        std::string uri = FileUri(file_) + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        rc = sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return rc;
    // Until the file has passed the checks, closing must not fold a journal into it: a damaged
    // file is moved aside byte for byte.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return SQLITE_OK;
}

bool SqliteDatabase::CreateFresh(std::string& reason) {
    const std::filesystem::path fresh = WithSuffix(file_, ".new");
    std::error_code ec;
    // Left by a crash while a fresh store was being made: it never held anything.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(WithSuffix(fresh, suffix), ec);

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(fresh.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    bool made = rc == SQLITE_OK && CreateSchema(db, schema_, reason);
    if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (made) {
        std::filesystem::rename(fresh, file_, ec);
        if (ec) {
            reason = "cannot rename " + fresh.string() + ": " + ec.message();
            made = false;
        }
    }
    if (!made) {
        std::filesystem::remove(fresh, ec);
        return false;
    }
    SyncFolder(file_.parent_path());
    return true;
}

void SqliteDatabase::StartCheckpointer() {
    auto checkpointer = std::make_unique<WalCheckpointer>(label_, file_);
    if (!checkpointer->IsRunning()) return;  // SQLite's own checkpoints on commit remain
    checkpointer_ = std::move(checkpointer);
    // Replaces SQLite's automatic checkpoint on commit.
    sqlite3_wal_hook(db_, &SqliteDatabase::OnWalCommit, this);
}

int SqliteDatabase::OnWalCommit(void* self, sqlite3* db, const char* name, int logPages) {
    if (logPages >= kLogPagesLimit) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (logPages >= kCheckpointPages) {
        static_cast<SqliteDatabase*>(self)->checkpointer_->Request();
    }
    return SQLITE_OK;
}

SqliteDatabase::OpenResult SqliteDatabase::CheckContents(std::string& reason) {
    // Runs one query that yields one value; a failure is classified by its result code.
    auto query = [&](std::string_view sql, auto&& readRow) {
        SqliteStatement statement;
        int rc = statement.Prepare(db_, sql);
        if (rc == SQLITE_OK) {
            rc = statement.Step();
            if (rc == SQLITE_ROW) readRow(statement);
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            reason = LastError();
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        return OpenResult::Ok;
    };

    std::string check;
    OpenResult result = query("PRAGMA quick_check(1)",
                              [&](SqliteStatement& s) { check = std::string(s.ColumnText(0)); });
    if (result != OpenResult::Ok) return result;
    if (check != "ok") {
        // The check reports over several lines; the message stays one line.
        for (char& c : check) c = c == '\n' ? ' ' : c;
        reason = "integrity check: " + check;
        return OpenResult::Damaged;
    }

    int64_t applicationId = 0, version = 0, objects = 0;
    std::string tableSql;
    for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId},
                            std::pair{"PRAGMA user_version", &version},
                            std::pair{"SELECT count(*) FROM sqlite_master", &objects}}) {
        result = query(sql, [out = out](SqliteStatement& s) { *out = s.ColumnInt(0); });
        if (result != OpenResult::Ok) return result;
    }
    const std::string tableQuery =
        "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" +
        std::string(schema_.table) + "'";
    result = query(tableQuery, [&](SqliteStatement& s) { tableSql = s.ColumnText(0); });
    if (result != OpenResult::Ok) return result;

    if (applicationId == 0 && version == 0 && objects == 0) {
        // An empty database, as another tool may leave it: nothing to lose, so it becomes ours.
        if (access_ == StoreAccess::ReadOnly) {
            reason = "it holds no store yet";
            return OpenResult::Failed;
        }
        return CreateSchema(db_, schema_, reason) ? OpenResult::Ok : OpenResult::Failed;
    }
    if (applicationId != schema_.applicationId) {
        reason = "a database of some other program";
        return OpenResult::Damaged;
    }
    if (version != schema_.version || tableSql != schema_.createSql) {
        reason = "unknown layout, version " + std::to_string(version);
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

bool SqliteDatabase::CreateSchema(sqlite3* db, const Schema& schema, std::string& reason) {
    // Small pages: the stores hold a few hundred bytes, and every commit writes whole pages to
    // the log, which a checkpoint must later flush to disk (4 KiB pages make it four times
    // slower).
    const std::string sql = "PRAGMA page_size = 1024; BEGIN IMMEDIATE; PRAGMA application_id = " +
                            std::to_string(schema.applicationId) +
                            "; PRAGMA user_version = " + std::to_string(schema.version) + "; " +
                            std::string(schema.createSql) + "; COMMIT";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reason = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteDatabase::ChooseJournal() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        // A read-only data directory has said so for both stores.
        if (access_ == StoreAccess::ReadWrite)
            Report(file_.string() + " is read-only; changes will not be kept");
        return false;
    }
    if (!StorageSync::UsesWriteAheadLog()) {
        // The platform copies the whole files after each batch of writes: a journal that is
        // gone after every commit keeps that copy to the store itself.
        Exec("PRAGMA journal_mode = DELETE");
        Exec("PRAGMA synchronous = FULL");
        return false;
    }
    // WAL: a commit is one append to the log, and readers never see half a transaction.
    // synchronous = NORMAL in WAL mode does not fsync per commit; a committed write is in the
    // operating system's hands at once, so it survives a crash of the game. Only a power cut or
    // an OS crash can lose the last commits (never corrupt the file). FULL would add an fsync
    // to every collected coin. The fsyncs NORMAL keeps, at checkpoints, run on the
    // checkpointer's thread.
    std::string mode;
    SqliteStatement journal;
    if (journal.Prepare(db_, "PRAGMA journal_mode = WAL") == SQLITE_OK &&
        journal.Step() == SQLITE_ROW) {
        mode = journal.ColumnText(0);
    }
    journal.Finalize();
    if (mode == "wal") {
        Exec("PRAGMA synchronous = NORMAL");
        return true;
    }
    // Without WAL, NORMAL could leave a torn file after a power cut; pay for FULL instead.
    Report("write-ahead log not available on " + file_.string() + " (journal mode \"" + mode +
           "\"); writes will be slower");
    Exec("PRAGMA synchronous = FULL");
    return false;
}

bool SqliteDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteDatabase::Close() {
    // The checkpointer's connection goes first, so that closing ours, the last one, folds the
    // log into the file and removes it.
    checkpointer_.reset();
    savepoint_.Finalize();
    release_.Finalize();
    rollbackTo_.Finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    immutable_ = false;
}

bool SqliteDatabase::BeginSavepoint() {
    if (!IsOpen()) return false;
    SqliteStatement::ResetOnExit reset(savepoint_);
    if (savepoint_.Step() != SQLITE_DONE) {
        WriteFailed("cannot start a batch: " + LastError());
        return false;
    }
    ++savepointDepth_;
    return true;
}

bool SqliteDatabase::ReleaseSavepoint() {
    if (!CanWrite()) {
        WriteFailed("the batch was lost before its commit: " + LastError());
        RollbackSavepoint();
        return false;
    }
    int rc;
    {
        SqliteStatement::ResetOnExit reset(release_);
        rc = release_.Step();
    }
    if (rc != SQLITE_DONE) {
        WriteFailed("cannot commit a batch: " + LastError());
        RollbackSavepoint();
        return false;
    }
    if (--savepointDepth_ == 0) WriteSucceeded();
    return true;
}

void SqliteDatabase::RollbackSavepoint() {
    if (savepointDepth_ == 0) return;
    --savepointDepth_;
    if (!IsOpen()) return;
    if (!sqlite3_get_autocommit(db_)) {
        {
            SqliteStatement::ResetOnExit reset(rollbackTo_);
            rollbackTo_.Step();
        }
        SqliteStatement::ResetOnExit reset(release_);
        release_.Step();
    }
    // If SQLite could not unwind the savepoint, end the whole transaction rather than leave
    // it pending behind the caller's back.
    if (savepointDepth_ == 0 && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

bool SqliteDatabase::CanWrite() const {
    return IsOpen() && (savepointDepth_ == 0 || !sqlite3_get_autocommit(db_));
}

void SqliteDatabase::WriteFailed(const std::string& what) {
    ++writeFailures_;
    if (writesFailing_ || readOnly_) return;
    writesFailing_ = true;
    Log::Error("%s: %s", label_.c_str(), PrintableText(what).c_str());
}

std::filesystem::path SqliteDatabase::KeepCopy(std::string& error) const {
    const std::filesystem::path target = DamagedFileMover::FreeName(file_);
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    // A connection of its own sees only what is committed, never a batch still open on ours.
    int rc = sqlite3_open_v2(file_.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(source, kBusyTimeoutMs);
        rc = sqlite3_open_v2(target.c_str(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
        if (backup) sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        error = copy ? sqlite3_errmsg(copy) : source ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
        if (error == "not an error") error = sqlite3_errstr(rc);
    }
    sqlite3_close_v2(copy);
    sqlite3_close_v2(source);
    if (rc == SQLITE_OK) return target;
    std::error_code ec;
    std::filesystem::remove(target, ec);  // our own unfinished copy
    return {};
}

}  // namespace engine
