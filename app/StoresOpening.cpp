/*
 * Claims the data directory for this process, then opens the stores in it. The order matters: the
 * lock is taken before Storage::Open, so a second copy is turned away before it reaches the
 * stores. False means only that another process holds the directory; the other outcomes let the
 * game start.
 */
#include "app/StoresOpening.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Storage.h"
#include "engine/text/PrintableText.h"

bool StoresOpening::Open(const std::string& dataDir) {
    engine::DataDirectory data = engine::DataDirectory::Prepare(dataDir);
    if (!data.IsReady()) return true;  // plays on unsaved, as Prepare has said

    using State = engine::DataDirectoryLock::State;
    lock_ = engine::DataDirectoryLock::Take(data.Path());
    if (lock_->GetState() == State::HeldByOther) {
        // The process is named only when its number is known: 4321 gives " (process 4321)", 0
        // gives nothing.
        std::string holder =
            lock_->HolderPid() ? " (process " + std::to_string(lock_->HolderPid()) + ")" : "";
        engine::Log::Error(
            "critter-clinic: the game is already running on the data directory %s%s; close it "
            "first, or give another --data-dir",
            engine::PrintableText(data.Path().string()).c_str(), holder.c_str());
        return false;
    }
    // A folder nobody can write needs no lock: no copy can change its stores.
    if (lock_->GetState() == State::Unavailable && data.IsWritable()) {
        engine::Log::Warning(
            "critter-clinic: %s; a second copy of the game on this data directory would not be "
            "noticed",
            engine::PrintableText(lock_->Problem()).c_str());
    }
    engine::Storage::Open(data.Path(), data.IsWritable() ? engine::StoreAccess::ReadWrite
                                                         : engine::StoreAccess::ReadOnly);
    return true;
}
