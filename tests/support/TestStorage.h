#pragma once

#include <filesystem>

#include "engine/storage/Storage.h"
#include "tests/support/TempDirectory.h"

namespace testsupport {

// The game's save and preference stores on a data folder of the test's own: opened on a fresh
// folder when this is made, closed and the folder removed when it goes.
class TestStorage {
  public:
    TestStorage() { engine::Storage::Open(dir_.Path()); }
    ~TestStorage() { engine::Storage::Close(); }
    TestStorage(const TestStorage&) = delete;
    TestStorage& operator=(const TestStorage&) = delete;

    // A first launch again: both stores emptied.
    void Wipe() {
        engine::Storage::Close();
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        engine::Storage::Open(dir_.Path());
    }

  private:
    TempDirectory dir_;
};

}  // namespace testsupport
