#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// ctest runs every test in a process of its own, where each "once" message is reported afresh.
// The same must hold when the whole binary runs at once, or a test's expected message would
// depend on which tests ran before it.
class FreshLogPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::Log::ResetOnce(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLogPerTest);
    return true;
}();

}  // namespace
