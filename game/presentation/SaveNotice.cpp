/*
 * Polls SaveWriter::Behind in LateUpdate and calls SetActive only when the notice's state differs
 * from it.
 */
#include "game/presentation/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "game/core/SaveWriter.h"

bool SaveNotice::Shown() const {
    return notice && notice->ActiveSelf();
}

void SaveNotice::LateUpdate() {
    bool behind = SaveWriter::Behind();
    if (notice && notice->ActiveSelf() != behind) notice->SetActive(behind);
}
