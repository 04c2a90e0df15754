#pragma once

#include <cstdint>
#include <vector>

#include "app/autoplay/PlayerView.h"
#include "engine/math/Vector3.h"
#include "game/expansion/KeeperReach.h"

// Where the keeper can walk as the clinic looks now, for the bot's routes and the report's count
// of reachable plots. It is built again whenever a plot changes its look (a tag shows, a room
// or a bed is built): then the blockers and the furniture stand as seen. The service desks' and
// the blind boxes' triggers are kept out of every route, since walking onto one opens its
// dialog; the bot walks the last steps onto a desk it means to use by itself.
class ReachMap {
  public:
    // Rebuilds when the plots look different from the last time; true when it did.
    bool Refresh(engine::Scene& scene, const PlayerView::Sight& sight);

    const KeeperReach& Reach() const { return reach_; }
    std::vector<engine::Vector3> Path(const engine::Vector3& from,
                                      const engine::Vector3& to) const {
        return reach_.Path(from, to);
    }
    // Whether the keeper can walk onto the plot's tag from `from`.
    bool CanBuy(const PlayerView::Plot& plot, const engine::Vector3& from) const;
    int Builds() const { return builds_; }

  private:
    KeeperReach reach_;
    std::vector<uint8_t> looks_;
    int builds_ = 0;
};
