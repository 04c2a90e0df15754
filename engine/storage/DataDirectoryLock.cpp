/*
 * Takes an exclusive flock on a file in the data directory and ties it to one open descriptor.
 * Take opens the file, tries the lock and returns an object whose state tells the outcomes apart;
 * only Held keeps fd_ open. A move hands the descriptor on, so one object at a time owns the lock.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Gives 0 for an empty file, a failed read or text that does not start with a positive number. The
// read leaves the last byte of the buffer zero, which ends the string for strtol.
long ReadPid(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

// For the message a second copy shows; the lock itself is the flock.
void WritePid(int fd) {
    std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Without the cut, "99\n" written over "12345\n" would leave "99\n45\n".
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DataDirectoryLock DataDirectoryLock::Take(const std::filesystem::path& directory) {
    DataDirectoryLock lock;
    const std::filesystem::path file = directory / kFileName;
    bool writable = true;
    // There is no O_TRUNC, so a second copy opening the file does not wipe the holder's process
    // id. O_CLOEXEC keeps a program started from the game from inheriting the descriptor and
    // holding the lock after the game ends.
    lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lock.fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        // A lock file that cannot be written (or a folder that cannot) still takes a flock.
        writable = false;
        lock.fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (lock.fd_ < 0) {
        lock.problem_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because later calls may change errno.
        int error = errno;
        if (error == EWOULDBLOCK) {
            lock.state_ = State::HeldByOther;
            lock.holderPid_ = ReadPid(lock.fd_);
        } else {
            lock.problem_ = "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        ::close(lock.fd_);
        lock.fd_ = -1;
        return lock;
    }
    lock.state_ = State::Held;
    if (writable) WritePid(lock.fd_);
    return lock;
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept {
    *this = std::move(other);
}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        // Any lock held so far is dropped first; overwriting fd_ would leave its descriptor open
        // and the file locked.
        Release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        holderPid_ = other.holderPid_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    Release();
}

void DataDirectoryLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the flock
    fd_ = -1;
}

}  // namespace engine
