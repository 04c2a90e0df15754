// A write-fault shim for trials: loaded with LD_PRELOAD, it makes writes and fsyncs to the
// game's store files fail, as a full disk or a failing one would.
//
//   WRITEFAULT_FROM=N    the first failing call, counting every write, pwrite and fsync on a
//                        store file (its name ends in .db, .db-wal or .db-journal) from 1
//   WRITEFAULT_COUNT=M   how many calls fail from there (default: all later ones)
//   WRITEFAULT_ERRNO=E   EIO (default) or ENOSPC
//   WRITEFAULT_STORE=S   only the files of store S count and fail ("save" for save.db and its
//                        log); default: every store
//
// Without WRITEFAULT_FROM nothing fails. Calls on other files are never touched.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 4096;
std::atomic<bool> tracked[kMaxFd];
std::atomic<long> calls{0};

long Setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// True when `path` names `store` + `end` (any store when `store` is empty).
bool Names(const char* path, size_t n, const char* store, const char* end) {
    size_t m = std::strlen(end);
    if (n < m || std::strcmp(path + n - m, end) != 0) return false;
    if (!*store) return true;
    size_t k = std::strlen(store);
    const char* name = path + n - m - k;
    return n >= m + k && std::strncmp(name, store, k) == 0 && (name == path || name[-1] == '/');
}

bool IsStoreFile(const char* path) {
    if (!path) return false;
    const char* store = std::getenv("WRITEFAULT_STORE");
    if (!store) store = "";
    size_t n = std::strlen(path);
    for (const char* end : {".db", ".db-wal", ".db-journal"})
        if (Names(path, n, store, end)) return true;
    return false;
}

int Opened(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFd) tracked[fd] = IsStoreFile(path);
    return fd;
}

// True when this call on `fd` is to fail (errno is then set).
bool Fails(int fd) {
    if (fd < 0 || fd >= kMaxFd || !tracked[fd]) return false;
    static const long from = Setting("WRITEFAULT_FROM", 0);
    static const long count = Setting("WRITEFAULT_COUNT", -1);
    if (from <= 0) return false;
    long call = ++calls;
    if (call < from || (count >= 0 && call >= from + count)) return false;
    const char* name = std::getenv("WRITEFAULT_ERRNO");
    errno = name && std::strcmp(name, "ENOSPC") == 0 ? ENOSPC : EIO;
    return true;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// open() and open64() read their mode only when they create a file.
#define WRITEFAULT_MODE(flags, mode)       \
    mode_t mode = 0;                       \
    if ((flags) & (O_CREAT | O_TMPFILE)) { \
        va_list args;                      \
        va_start(args, flags);             \
        mode = va_arg(args, mode_t);       \
        va_end(args);                      \
    }

int open(const char* path, int flags, ...) {
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    WRITEFAULT_MODE(flags, mode);
    return Opened(real(path, flags, mode), path);
}

// What SQLite calls: its files use 64-bit offsets.
int open64(const char* path, int flags, ...) {
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    WRITEFAULT_MODE(flags, mode);
    return Opened(real(path, flags, mode), path);
}

int close(int fd) {
    static auto real = Next<int (*)(int)>("close");
    if (fd >= 0 && fd < kMaxFd) tracked[fd] = false;
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return Fails(fd) ? -1 : real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Fails(fd) ? -1 : real(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return Fails(fd) ? -1 : real(fd, data, size, at);
}

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    return Fails(fd) ? -1 : real(fd);
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    return Fails(fd) ? -1 : real(fd);
}

}  // extern "C"
