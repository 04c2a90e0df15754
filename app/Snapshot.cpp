/*
 * Builds one JSON object from the running game and returns it as a single line of text. Take asks
 * the SnapshotMembers functions for most members and adds the time, the balance, the sounds and
 * the contents of both stores itself. Members that need no scene are read through global access
 * points such as GameManager::Instance.
 */
#include "app/Snapshot.h"
#include "app/snapshot/SnapshotMembers.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"

using nlohmann::json;

namespace {

json SaveMember() {
    // Starting from an object makes an empty store print as {} instead of null.
    json out = json::object();
    // The visit hands over the value in its stored type, so a number stays a JSON number and a
    // text a string.
    for (const auto& entry : engine::Storage::Save().Entries())
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    return out;
}

json PrefsMember() {
    json out = json::object();
    for (const auto& entry : engine::Storage::Prefs().Entries())
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    return out;
}

json SoundsMember() {
    // Without an audio manager the member is still there, as an empty list.
    json out = json::array();
    if (AudioManager* audio = AudioManager::Instance())
        for (auto& name : audio->TakePlayedSounds()) out.push_back(name);
    return out;
}

}  // namespace

std::string Snapshot::Take(engine::Scene& scene, double seconds) {
    json s;
    // Rounded to milliseconds, so one frame of 1/60 s shows as 0.017 instead of a long fraction.
    s["time"] = std::round(seconds * 1000.0) / 1000.0;
    s["scene"] = SnapshotMembers::SceneState(scene);
    GameManager* gm = GameManager::Instance();
    // A balance of 0 can also mean that there is no game manager.
    s["gold"] = gm ? gm->GoldCoinNum() : 0;
    s["keeper"] = SnapshotMembers::Keeper(scene);
    s["customers"] = SnapshotMembers::Customers(scene);
    s["stations"] = SnapshotMembers::Stations(scene);
    s["beds"] = SnapshotMembers::Beds(scene);
    s["plots"] = SnapshotMembers::Plots(scene);
    s["tables"] = SnapshotMembers::Tables(scene);
    s["waiters"] = SnapshotMembers::Waiters(scene);
    s["doors"] = SnapshotMembers::Doors(scene);
    s["dialogs"] = SnapshotMembers::Dialogs(scene);
    s["buttons"] = SnapshotMembers::Buttons(scene);
    s["pools"] = SnapshotMembers::Pools();
    s["language"] = SnapshotMembers::Language();
    s["settings"] = SnapshotMembers::Settings();
    s["saving"] = SnapshotMembers::Saving(scene);
    s["ads"] = SnapshotMembers::Ads();
    s["events"] = SnapshotMembers::Events(scene);
    s["blindBox"] = SnapshotMembers::BlindBoxes(scene);
    s["signIn"] = SnapshotMembers::SignIn();
    s["missions"] = SnapshotMembers::Missions(scene);
    s["sounds"] = SoundsMember();
    s["save"] = SaveMember();
    s["prefs"] = PrefsMember();
    // Stored texts are kept as they are, whatever their bytes; the line shows every byte that is
    // not UTF-8 as U+FFFD instead of failing.
    return s.dump(-1, ' ', false, json::error_handler_t::replace);
}
