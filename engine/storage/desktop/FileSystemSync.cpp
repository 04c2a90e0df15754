/*
 * Desktop side: the stores use a write-ahead log, and a commit needs no copy.
 */
#include "engine/storage/StorageSync.h"

namespace engine {

bool StorageSync::UsesWriteAheadLog() {
    return true;
}

void StorageSync::Committed() {}

}  // namespace engine
