#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

// The snapshot's members, each written by the subsystem it shows.
namespace SnapshotMembers {
nlohmann::json Keeper(engine::Scene& scene);     // {"pos", "commodities", "animals"}
nlohmann::json Stations(engine::Scene& scene);   // [{"name", "type"}]
nlohmann::json Customers(engine::Scene& scene);  // [{"id", "shop", "state", "need", "pos"}]
nlohmann::json Beds(
    engine::Scene& scene);  // [{"name", "shopId", "id", "unlocked", "occupied", "need"}]
nlohmann::json Tables(engine::Scene& scene);  // [{"name", "shopId", "coins", "gold", "lying"}]
nlohmann::json Waiters(
    engine::Scene& scene);  // [{"shopId", "id", "hired", "state", "pos", "carrying"}]
nlohmann::json Doors(engine::Scene& scene);  // [{"name", "open"}]
nlohmann::json Plots(engine::Scene& scene);  // [{"name", "kind", "shopId", "id", "state", "price"}]
nlohmann::json Dialogs(engine::Scene& scene);     // {root name: shown}
nlohmann::json SceneState(engine::Scene& scene);  // {"name"}, with "progress" in "Load"
nlohmann::json Language();                        // "CN", "EN", "TW"
nlohmann::json Settings();                        // {"music", "sound", "vibration"}
nlohmann::json Buttons(engine::Scene& scene);     // [{"path", "interactable"}], those on screen
nlohmann::json Pools();                           // {pool name: objects it holds, in use or not}
nlohmann::json Saving(engine::Scene& scene);      // {"behind", "notice"}
// {"mode", "rewardedLoaded", "interstitialLoaded", "showing", "retries"}
nlohmann::json Ads();
// {"buttons": [{"path", "type"}], "nextOfferIn", "panel", "speedUp", "doubleIncome"}
nlohmann::json Events(engine::Scene& scene);
// {"offer": {"box", "price", "affordable"}, "visiting", "closeUp", "open", "result",
//  "lastPrize", "draws"}
nlohmann::json BlindBoxes(engine::Scene& scene);
// {"open", "card", "reward", "usable", "claimed", "storedTime", "missionDay"}
nlohmann::json SignIn();
// {"rows": [{"row", "progress", "goal", "reward", "state"}] top first, "marker"}
nlohmann::json Missions(engine::Scene& scene);
}  // namespace SnapshotMembers
