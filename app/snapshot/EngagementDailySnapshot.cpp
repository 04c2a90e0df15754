/*
 * Reports the sign-in dialog and the daily missions. Each combines what is stored with what the
 * screen shows: sign-in reads its manager, the UI and the preferences, and each mission row gives
 * its stored state beside the one last displayed. A missing manager leads to false or null values,
 * not to a failure.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/engagement/MissionManager.h"
#include "game/engagement/SignInManager.h"
#include "game/presentation/UIManager.h"

using nlohmann::json;

namespace {

const char* StateName(MissionManager::State state) {
    switch (state) {
        case MissionManager::Done:
            return "done";
        case MissionManager::Claimed:
            return "claimed";
        // Leaves the switch for the return below, which also names any value outside the three
        // states. Having no default lets a compiler warn when a new state is not handled.
        case MissionManager::InProgress:
            break;
    }
    return "inProgress";
}

}  // namespace

json SnapshotMembers::SignIn() {
    json out;
    SignInManager* sign = SignInManager::instance;
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    out["open"] = UIManager::Instance() && UIManager::IsShown(UIManager::Instance()->sign);
    // Null until a card has been turned. The "reward" key is added only along with a card, so
    // readers must allow for its absence.
    out["card"] = nullptr;
    if (sign && sign->TurnedCard()) {
        const std::string& name = sign->TurnedCard()->Name();
        out["card"] = name;
        out["reward"] = sign->rewardNum;
    }
    out["usable"] = sign && sign->ButtonsUsable();
    out["claimed"] = sign && sign->isReceiveReward;
    // HasKey separates a time that was never stored, given as null, from a stored string, even an
    // empty one. The mission day below is treated the same way.
    out["storedTime"] =
        prefs.HasKey(Key::signInTime) ? json(prefs.GetString(Key::signInTime)) : json(nullptr);
    out["missionDay"] =
        prefs.HasKey(Key::missionDay) ? json(prefs.GetString(Key::missionDay)) : json(nullptr);
    return out;
}

json SnapshotMembers::Missions(engine::Scene& scene) {
    json rows = json::array();
    // In the panel's order, top first.
    std::vector<MissionManager*> found = scene.FindObjectsOfType<MissionManager>(true);
    // The search order is not relied on for the panel's order, so rows are sorted by sibling
    // index. Such indexes are comparable only among rows under the same parent.
    std::sort(found.begin(), found.end(), [](MissionManager* a, MissionManager* b) {
        return a->transform->GetSiblingIndex() < b->transform->GetSiblingIndex();
    });
    for (MissionManager* row : found) {
        json r;
        r["row"] = row->gameObject->Name();
        r["progress"] = row->Progress();
        r["goal"] = row->Goal();
        r["reward"] = row->Reward();
        // Taken from StoredState, while "shown" below uses RowState, so the two can disagree until
        // the panel is shown again.
        r["state"] = StateName(row->StoredState());
        // The row on screen, as of the last time the panel showed it.
        r["shown"] = {{"state", StateName(row->RowState())},
                      {"progress", row->progress ? row->progress->text : std::string()}};
        rows.push_back(r);
    }
    json out;
    out["rows"] = rows;
    // ActiveSelf is the marker's own flag and says nothing about its parents. Without a UIManager
    // or a marker the value is false.
    out["marker"] = UIManager::Instance() && UIManager::Instance()->taskPoint &&
                    UIManager::Instance()->taskPoint->ActiveSelf();
    return out;
}
