/*
 * Checks which lines the engine's log lets through and where they land. Each test puts a
 * LogCapture on the stack before it logs, and the lines go to the innermost capture in scope,
 * whose contents are then compared. The once-only keys and the minimum level are static state that
 * outlasts a test, so the tests that touch them clear or restore them.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, OnceWritesTheFirstReportOfAKeyOnlyUntilTheRunStartsAgain) {
    LogCapture capture;
    Log::ResetOnce();
    for (int step = 0; step < 31; ++step) {
        // The key decides, not the text: only step 0 gets through, though the later messages
        // differ in their step number.
        Log::Once("batch", LogLevel::Error, "batch failed at step %d", step);
    }
    Log::Once("other", LogLevel::Error, "another fault");
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"batch failed at step 0", "another fault"}));

    Log::ResetOnce();
    EXPECT_TRUE(Log::Once("batch", LogLevel::Error, "again"));
    EXPECT_EQ(capture.Count("again"), 1);
}

TEST(Log, MessagesBelowTheMinimumLevelAreDropped) {
    LogCapture capture;
    LogLevel previous = Log::SetMinimumLevel(LogLevel::Warning);
    Log::Debug("debug");
    Log::Info("info %d", 1);
    Log::Warning("warning %s", "w");
    Log::Error("error");
    Log::SetMinimumLevel(previous);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"warning w", "error"}));
}

TEST(Log, ACaptureRestoresTheSinkItReplaced) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("inner");
        EXPECT_EQ(inner.LineCount(), 1);
    }
    Log::Error("outer");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"outer"}));
    EXPECT_EQ(outer.Text(), "outer\n");
}

TEST(Log, LinesFromSeveralThreadsArriveWholeAndOnce) {
    LogCapture capture;
    Log::ResetOnce();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                Log::Info("thread %d line %d", t, i);
                Log::Once("shared", LogLevel::Error, "shared fault");
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // 4 threads times 100 numbered lines, plus one line for the key they share, make 401.
    EXPECT_EQ(capture.LineCount(), 401);
    EXPECT_EQ(capture.Count("shared fault"), 1);
    EXPECT_EQ(capture.Count("thread 3 line 99"), 1);
}

}  // namespace
