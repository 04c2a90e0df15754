#include <emscripten.h>

#include "engine/storage/StorageSync.h"

namespace engine {

namespace {

// One copy at a time: a commit during a copy asks for one more once it is done, so the last
// write is always copied and a busy frame never queues a copy per write. The page mounts the
// data folder on IndexedDB and loads it before the game starts (app/web/pre.js).
EM_JS(void, RequestIndexedDbCopy, (), {
    if (Module.critterSavesUnread) return;  // the saves there were never read: they stay
    const sync = Module.critterSync || (Module.critterSync = {busy : false, again : false});
    if (sync.busy) {
        sync.again = true;
        return;
    }
    sync.busy = true;
    setTimeout(
        function copy() {
            FS.syncfs(
                false, function(error) {
                    if (error) console.error('Saves: the copy to IndexedDB failed: ' + error);
                    if (sync.again) {
                        sync.again = false;
                        setTimeout(copy, 0);
                    } else {
                        sync.busy = false;
                        if (Module.onSavesCopied) Module.onSavesCopied();
                    }
                });
        },
        0);
});

}  // namespace

bool StorageSync::UsesWriteAheadLog() {
    return false;
}

void StorageSync::Committed() {
    RequestIndexedDbCopy();
}

}  // namespace engine
