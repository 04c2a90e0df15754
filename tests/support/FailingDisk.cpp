#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cassert>

namespace testsupport {

namespace {

// The error code every refused call returns; 0 while the disk works. The stores' log
// checkpointer writes from a thread of its own.
std::atomic<int> failure{0};
std::atomic<int> refused{0};
sqlite3_vfs* real = nullptr;
sqlite3_vfs disk{};

// Each open file is ours followed by the real file system's own.
struct File {
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

sqlite3_file* Real(sqlite3_file* f) {
    return Of(f)->Real();
}

// The code a write-like call returns now instead of running, or SQLITE_OK to run it.
int Refusal(int ioCode) {
    int code = failure.load();
    if (code == 0) return SQLITE_OK;
    ++refused;
    return code == SQLITE_FULL ? SQLITE_FULL : ioCode;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (int code = Refusal(SQLITE_IOERR_WRITE)) return code;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int code = Refusal(SQLITE_IOERR_TRUNCATE)) return code;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int code = Refusal(SQLITE_IOERR_FSYNC)) return code;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
    // A file that SQLite will close needs our methods; one that failed to open has none.
    if (file->Real()->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return real->xDlOpen(real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    real->xDlError(real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return real->xDlSym(real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    real->xDlClose(real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

}  // namespace

FailingDisk::FailingDisk() {
    assert(!real && "one failing disk at a time");
    real = sqlite3_vfs_find(nullptr);
    disk = sqlite3_vfs{};
    disk.iVersion = 2;
    disk.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    disk.mxPathname = real->mxPathname;
    disk.zName = "failing-disk";
    disk.xOpen = Open;
    disk.xDelete = Delete;
    disk.xAccess = Access;
    disk.xFullPathname = FullPathname;
    disk.xDlOpen = DlOpen;
    disk.xDlError = DlError;
    disk.xDlSym = DlSym;
    disk.xDlClose = DlClose;
    disk.xRandomness = Randomness;
    disk.xSleep = Sleep;
    disk.xCurrentTime = CurrentTime;
    disk.xGetLastError = GetLastError;
    disk.xCurrentTimeInt64 = CurrentTimeInt64;
    failure = 0;
    refused = 0;
    sqlite3_vfs_register(&disk, 1);
}

FailingDisk::~FailingDisk() {
    failure = 0;
    sqlite3_vfs_unregister(&disk);
    // The real file system becomes the default again.
    sqlite3_vfs_register(real, 1);
    real = nullptr;
}

void FailingDisk::Fail(Fault fault) {
    failure = fault == Fault::Full ? SQLITE_FULL : SQLITE_IOERR;
}

void FailingDisk::Recover() {
    failure = 0;
}

int FailingDisk::Refused() const {
    return refused.load();
}

}  // namespace testsupport
