#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cassert>
#include <mutex>

namespace testsupport {

namespace {

// The error code every refused call returns; 0 while the disk works. The stores' log
// checkpointer writes from a thread of its own.
std::atomic<int> failure{0};
std::atomic<int> refused{0};
sqlite3_vfs* real = nullptr;
sqlite3_vfs disk{};

// The real file system fills in each file it opens, with the methods of that kind of file
// (main file, log, ...). Ours for the same kind are a copy whose writes fail on demand.
struct Kind {
    const sqlite3_io_methods* real = nullptr;
    sqlite3_io_methods ours{};
};
std::array<Kind, 8> kinds;
int kindCount = 0;
std::mutex kindsLock;

const sqlite3_io_methods* RealOf(sqlite3_file* f) {
    std::lock_guard<std::mutex> hold(kindsLock);
    for (int i = 0; i < kindCount; ++i)
        if (f->pMethods == &kinds[i].ours) return kinds[i].real;
    assert(false && "a file this disk did not open");
    return nullptr;
}

// The code a write-like call returns now instead of running, or SQLITE_OK to run it.
int Refusal(int ioCode) {
    int code = failure.load();
    if (code == 0) return SQLITE_OK;
    ++refused;
    return code == SQLITE_FULL ? SQLITE_FULL : ioCode;
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (int code = Refusal(SQLITE_IOERR_WRITE)) return code;
    return RealOf(f)->xWrite(f, buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int code = Refusal(SQLITE_IOERR_TRUNCATE)) return code;
    return RealOf(f)->xTruncate(f, size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int code = Refusal(SQLITE_IOERR_FSYNC)) return code;
    return RealOf(f)->xSync(f, flags);
}

const sqlite3_io_methods* Ours(const sqlite3_io_methods* methods) {
    std::lock_guard<std::mutex> hold(kindsLock);
    for (int i = 0; i < kindCount; ++i)
        if (kinds[i].real == methods) return &kinds[i].ours;
    assert(kindCount < static_cast<int>(kinds.size()) && "more kinds of file than expected");
    Kind& kind = kinds[kindCount++];
    kind.real = methods;
    kind.ours = *methods;
    kind.ours.xWrite = Write;
    kind.ours.xTruncate = Truncate;
    kind.ours.xSync = Sync;
    return &kind.ours;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    int rc = real->xOpen(real, name, f, flags, outFlags);
    // A file that failed to open has no methods, and SQLite does not close it.
    if (f->pMethods) f->pMethods = Ours(f->pMethods);
    return rc;
}

}  // namespace

FailingDisk::FailingDisk() {
    assert(!real && "one failing disk at a time");
    real = sqlite3_vfs_find(nullptr);
    // The real file system in all but its name and how it opens files.
    disk = *real;
    disk.pNext = nullptr;
    disk.zName = "failing-disk";
    disk.xOpen = Open;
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
