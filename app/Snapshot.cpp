#include "app/Snapshot.h"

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
    json out = json::object();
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
    json out = json::array();
    if (AudioManager* audio = AudioManager::Instance())
        for (auto& name : audio->TakePlayedSounds()) out.push_back(name);
    return out;
}

}  // namespace

std::string Snapshot::Take(engine::Scene& scene, double seconds) {
    json s;
    s["time"] = std::round(seconds * 1000.0) / 1000.0;
    GameManager* gm = GameManager::Instance();
    s["gold"] = gm ? gm->GoldCoinNum() : 0;
    s["keeper"] = {{"pos", {0, 0}}, {"commodities", json::array()}, {"animals", 0}};
    s["customers"] = json::array();
    s["stations"] = json::array();
    s["beds"] = json::array();
    s["plots"] = json::array();
    s["tables"] = json::array();
    s["waiters"] = json::array();
    s["dialogs"] = json::object();
    s["sounds"] = SoundsMember();
    s["save"] = SaveMember();
    s["prefs"] = PrefsMember();
    return s.dump();
}
