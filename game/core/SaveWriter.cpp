#include "game/core/SaveWriter.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/core/Key.h"
#include "game/core/Save.h"

namespace {

int depth = 0;        // open Change groups
uint8_t pending = 0;  // parts changed in memory and not yet written
bool behind = false;  // the last write failed: the next one writes everything
// The frame whose writes wait for the end of its tween pass (none: -1). A frame number, not a
// flag, so that a frame whose end never came (its scene went) holds nothing after it.
int64_t heldFrame = -1;

}  // namespace

SaveWriter::Change::Change() {
    ++depth;
}

SaveWriter::Change::~Change() {
    if (--depth == 0 && pending != 0 && !Holding()) Write();
}

void SaveWriter::Changed(uint8_t parts) {
    pending |= parts;
    if (depth == 0 && !Holding()) Write();
}

bool SaveWriter::Holding() {
    return heldFrame == engine::Time::frameCount;
}

void SaveWriter::Install(engine::Scene& scene) {
    scene.AddPhaseHook(engine::ScenePhase::BeforeUpdate, [] {
        // Whatever an earlier frame left waiting goes first.
        if (depth == 0 && pending != 0 && !Holding()) Write();
        heldFrame = engine::Time::frameCount;
    });
    scene.AddPhaseHook(engine::ScenePhase::AfterUpdate, [] {
        heldFrame = -1;
        if (depth == 0 && pending != 0) Write();
    });
}

bool SaveWriter::Behind() {
    return behind;
}

void SaveWriter::Retry() {
    // A store that can never be written (read-only, or none) is not worth a try every frame.
    if (behind && depth == 0 && engine::Storage::Save().IsWritable()) Write();
}

void SaveWriter::Reset() {
    pending = 0;
    behind = false;
    heldFrame = -1;
}

void SaveWriter::Write() {
    const uint8_t parts = behind ? uint8_t{Everything} : pending;
    pending = 0;
    engine::SaveStore& store = engine::Storage::Save();
    engine::SaveStore::Batch batch(store);
    if (GameManager* gm = GameManager::Instance(); gm && (parts & Balance))
        store.SetInt(Key::GoldCoinNum, gm->GoldCoinNum());
    if (const Save* save = Save::instance) {
        if (parts & Tables) save->StoreTables(store);
        if (parts & Arrays) save->StoreArrays(store);
    }
    // A failed batch is rolled back whole and reported by the store.
    behind = !batch.Commit();
}
