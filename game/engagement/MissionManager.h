#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/ads/AdRewards.h"
#include "game/core/GameEvents.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the daily mission panel; the rows are named "1" to "4", and the name gives the
// row its mission (DailyMission, the name minus 1). Each time the panel opens the row shows
// its mission's text, progress, goal and reward, in one of three states: in progress (its skip
// button, which completes the mission for an ad), done (its claim button; the row moves to the
// top) or claimed (covered; it moves to the bottom). Rows on screen do not follow counting
// while the panel stays open.
//
// The skip ad pays the row whose skip button was pressed: that row makes itself the ad's
// receiver, and an ad with no row waiting pays nothing.
class MissionManager : public engine::Component, public AdRewards::Receiver {
  public:
    enum State : int { InProgress = 0, Done = 1, Claimed = 2 };

    // Scene data.
    engine::Text* taskText = nullptr;
    engine::Text* rewardNum = nullptr;   // "x" and the reward
    engine::Text* progress = nullptr;    // progress "/" goal
    int32_t index = -1;                  // the mission, from the row's name
    engine::GameObject* get = nullptr;   // the claim button
    engine::GameObject* skip = nullptr;  // the skip button, a direct child of the row
    engine::GameObject* mask = nullptr;  // the cover over a claimed row
    engine::Image* progressImg = nullptr;

    // The skip button was pressed (its ad button asks for the ad).
    void Skip();
    // The skip ad was watched: the mission is done.
    void SkipAd();
    // The claim button: pays the reward, once a day.
    void GetCoin();
    // Shows the row as the stored progress says.
    void Refresh();

    // The state the row shows, as of its last refresh.
    State RowState() const { return state_; }
    // The state the stored progress and claimed mark give: what the row shows when next shown.
    State StoredState() const;
    // The mission's reward was taken today.
    bool IsClaimed() const;
    int32_t Goal() const;
    int32_t Reward() const;
    int32_t Progress() const;

    // Lights the HUD's mission marker exactly while some mission is done and unclaimed.
    static void Task();
    static bool AnyClaimable();

    void ReceiveAdReward(AdType type) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Daily();
    void Data(int32_t data);
    void UpdateDailyBtn(int state);

    State state_ = InProgress;
    GameEvents::Subscription opened_;
};
