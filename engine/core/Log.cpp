/*
 * Formats log messages, filters them by level and hands them to one sink, or to stderr when none
 * is set. The printf-style calls go through WriteV to Log::Write, and one mutex guards the sink,
 * the minimum level and the once keys. That mutex is not recursive, so a sink must not call back
 * into Log.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <set>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    std::set<std::string, std::less<>> onceKeys;
};

LogState& State() {
    static LogState state;
    return state;
}

// Formats in two passes, the first only to measure. Measuring uses up a va_list, hence the copy.
// For "n=%d" with 42 the length is 4, the buffer 5 to hold the terminator, and the result is cut
// back to 4.
std::string FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

void WriteV(LogLevel level, const char* format, va_list args) {
    {
        // Checking the level first spares the formatting of dropped messages. The lock ends with
        // this block because Log::Write takes the same mutex.
        std::lock_guard lock(State().mutex);
        if (level < State().minimum) return;
    }
    Log::Write(level, FormatV(format, args));
}

}  // namespace

#define CRITTER_LOG_FORWARD(level) \
    va_list args;                  \
    va_start(args, format);        \
    WriteV(level, format, args);   \
    va_end(args)

void Log::Debug(const char* format, ...) {
    CRITTER_LOG_FORWARD(LogLevel::Debug);
}

void Log::Info(const char* format, ...) {
    CRITTER_LOG_FORWARD(LogLevel::Info);
}

void Log::Warning(const char* format, ...) {
    CRITTER_LOG_FORWARD(LogLevel::Warning);
}

void Log::Error(const char* format, ...) {
    CRITTER_LOG_FORWARD(LogLevel::Error);
}

#undef CRITTER_LOG_FORWARD

bool Log::Once(std::string_view key, LogLevel level, const char* format, ...) {
    {
        std::lock_guard lock(State().mutex);
        // Looking up and claiming the key is one step under the lock, so when threads race on a
        // key just one of them writes. A message dropped for its level still uses up its key.
        if (!State().onceKeys.emplace(key).second) return false;
    }
    va_list args;
    va_start(args, format);
    WriteV(level, format, args);
    va_end(args);
    return true;
}

void Log::Write(LogLevel level, std::string_view message) {
    // The sink runs under the lock, so lines from several threads never interleave.
    std::lock_guard lock(State().mutex);
    // Direct callers have not been through WriteV's check, and the minimum may have changed since
    // it.
    if (level < State().minimum) return;
    if (State().sink) {
        State().sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

LogLevel Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    LogLevel previous = State().minimum;
    State().minimum = level;
    return previous;
}

void Log::ResetOnce() {
    std::lock_guard lock(State().mutex);
    State().onceKeys.clear();
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view message) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(message);
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order. SetSink
// waits for the log's mutex, so a message still being delivered is finished before lines_ goes
// away.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string LogCapture::Text() const {
    std::string text;
    // Lines takes the lock and returns a copy, so this method must not hold mutex_ itself.
    for (const std::string& line : Lines()) text += line + "\n";
    return text;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    // Adds one per matching line, however often the fragment occurs in it.
    for (const std::string& line : lines_) count += line.find(fragment) != std::string::npos;
    return count;
}

int LogCapture::LineCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lines_.size());
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
