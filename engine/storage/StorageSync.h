#pragma once

namespace engine {

// How the stores' files reach lasting storage on this platform. On the desktop a committed
// write is in the operating system's hands at once, and the stores keep a write-ahead log. In
// the browser the files live in memory and are copied to the page's IndexedDB after every
// batch of writes: the copy runs once the frame that wrote has ended, so a frame's writes are
// one copy. There a rollback journal keeps the files small, which keeps each copy small too.
class StorageSync {
  public:
    static bool UsesWriteAheadLog();
    // Called as a store commits; the copy, where there is one, follows after the frame.
    static void Committed();
};

}  // namespace engine
