#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one place the game and the engine report to. A message is one line of plain text; the
// default sink writes it to stderr as it stands. Messages below the minimum level (Info by
// default) are dropped. A "once" message is written the first time its key is seen in a run,
// so a fault that repeats every frame or every payment step reports a single line.
// Safe to call from any thread: storage and the ads SDK report from threads of their own.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Writes the message only the first time `key` is reported in this run. Returns whether it
    // was written (or would have been, had the level allowed it).
    static bool Once(std::string_view key, LogLevel level, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    static void Write(LogLevel level, std::string_view message);

    // Null restores the stderr sink. Returns the sink that was installed.
    static Sink SetSink(Sink sink);
    static LogLevel SetMinimumLevel(LogLevel level);
    // Forgets every key seen by Once, as a new run would.
    static void ResetOnce();
};

// Collects every message while it lives instead of printing it, then restores the previous
// sink. Tests use it to mute expected complaints and to count them.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // All lines, each followed by a newline, as stderr would have shown them.
    std::string Text() const;
    // Lines that contain `fragment`.
    int Count(std::string_view fragment) const;
    int LineCount() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
