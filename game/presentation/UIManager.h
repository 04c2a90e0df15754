#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
class Transform;
}  // namespace engine

// The HUD: the gold counter, the dimming panel behind every dialog, the five dialog roots with
// their opening and closing tweens, the mission marker and the coin flights that pay rewards.
// The counter follows the balance (GoldChanged) and the marker lights when a daily mission
// reaches its goal (MissionReached).
//
// Dialog protocol for the other features: to open, show `panel`, restart `panelOpenTween`,
// show the dialog root and restart its opening tween (OpenDialog does all four and announces
// DialogOpened); to close, restart `panelCloseTween` and the dialog's closing tween
// (CloseDialog, which announces DialogClosed), which hide their nodes when they end.
class UIManager : public Singleton<UIManager> {
  public:
    // Built before the first frame; paused, kept after completing, on real time.
    engine::Tween panelOpenTween;
    engine::Tween panelCloseTween;
    engine::Tween signOpenTween;
    engine::Tween signCloseTween;
    engine::Tween missionOpenTween;
    engine::Tween missionCloseTween;
    engine::Tween serviceDeskOpenTween;
    engine::Tween serviceDeskCloseTween;
    engine::Tween blindBoxOpenTween;
    engine::Tween blindBoxCloseTween;
    engine::Tween blindBoxResultOpenTween;
    engine::Tween blindBoxResultCloseTween;

    // Scene data.
    engine::Image* panel = nullptr;
    engine::Transform* sign = nullptr;
    engine::Transform* mission = nullptr;
    engine::Transform* serviceDesk = nullptr;
    engine::Transform* blindBox = nullptr;
    engine::Transform* blindBoxResult = nullptr;
    engine::GameObject* taskPoint = nullptr;
    std::vector<std::string> waiter;  // waiter picture per shop
    std::vector<engine::Image*> waiterImg;
    std::vector<engine::Text*> waiterText;
    engine::Text* coinText = nullptr;
    const engine::Template* coinIconPrefab = nullptr;
    engine::Transform* coinAnimParent = nullptr;
    engine::Transform* coinIcon = nullptr;

    // The pool the flying coin icons come from.
    static constexpr const char* kCoinIconPool = "CoinIcon";
    static constexpr int kCoinIconCount = 8;
    // Alpha of the dimming panel when fully shown (150 of 255).
    static constexpr float kPanelAlpha = 150.f / 255.f;

    // Writes the balance in its short form into the gold counter.
    void RefreshGoldCoinNum(int goldCoinNum);
    const std::string& GoldCounterText() const { return goldCounterText_; }

    // Pays `addNum` into the balance at once and flies eight coin icons from `showPos` (local
    // to `parent`, or to `coinAnimParent` when none) to the gold counter.
    void CoinMoveAnim(engine::Vector2 showPos, int addNum, engine::Transform* parent = nullptr);

    // The blind-box dialogs. Each show and hide toggles; the feature calls them in turn.
    void BlindBox();
    void ShowBlindBoxDialog(engine::Transform* chosenBox);
    void HideBlindBoxDialog();
    void BlindBoxResult();
    void ShowBlindBoxResultDialog(engine::Transform* openedBox);
    void HideBlindBoxResultDialog();

    // The dialog protocol in one call each.
    void OpenDialog(engine::Transform* root, engine::Tween& openTween);
    void CloseDialog(engine::Tween& closeTween);
    // The dialog root that `tween` opens or closes, or null.
    engine::Transform* DialogOf(const engine::Tween& tween);

    // Whether a dialog root is shown (open or on its way); a missing root counts as closed.
    static bool IsShown(const engine::Transform* root);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildTweens();
    void FlyCoin(engine::Transform* icon, int index);
    void AnnounceOpened(engine::Transform* root);
    struct DialogTweens {
        engine::Transform* root;
        engine::Tween* open;
        engine::Tween* close;
    };
    std::array<DialogTweens, 5> Dialogs();
    // The closing tween of a dialog's opening one, and the other way round.
    engine::Tween* Counterpart(const engine::Tween& tween);

    std::string goldCounterText_ = "0";
    GameEvents::Subscription goldChanged_;
    GameEvents::Subscription missionReached_;
};
