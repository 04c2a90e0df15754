/*
 * Runs the HUD's dialogs and its gold counter. Awake subscribes to the gold and mission events,
 * Start fills the counter and builds an opening and a closing tween for each dialog plus two fades
 * for the shared panel, and OnDestroy kills them. Showing or hiding a dialog then only pauses and
 * restarts these kept tweens, and the closing ones deactivate their nodes when they complete. A
 * dialog therefore stays active while it shrinks, so its opposite tween is paused whenever one is
 * started here.
 */
#include "game/presentation/UIManager.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameManager.h"
#include "game/core/GoldNum.h"
#include "game/core/ObjectPool.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/presentation/AudioManager.h"

using engine::Transform;
using engine::Tween;
using engine::Vector3;

namespace {

// Shared by the panel's fades and the dialogs' scaling, so that the dimming and the dialog finish
// together.
constexpr float kDialogSeconds = 0.5f;

// A reusable tween: paused until restarted, kept when it ends, on real time so that dialogs
// still animate while the game clock is stopped.
Tween Reusable(Tween tween) {
    return tween.SetAutoKill(false).SetUpdate(engine::UpdateType::Unscaled).Pause();
}

// A missing root gives a default Tween, on which Restart, Pause and Kill are still called later.
Tween PopOpen(Transform* root) {
    if (!root) return {};
    return Reusable(engine::TransformTweens::Scale(root, Vector3::One(), kDialogSeconds)
                        .SetEase(engine::Ease::OutBack));
}

// The object is hidden only on completion. Until then IsShown still reports it as shown, so a
// toggle during the shrink restarts the shrink instead of reopening the dialog.
Tween ShrinkClosed(Transform* root) {
    if (!root) return {};
    engine::GameObject* object = root->gameObject;
    return Reusable(engine::TransformTweens::Scale(root, Vector3::Zero(), kDialogSeconds)
                        .SetEase(engine::Ease::InBack)
                        .OnComplete([object] { object->SetActive(false); }));
}

void Show(engine::GameObject* object) {
    if (object) object->SetActive(true);
}

}  // namespace

void UIManager::Awake() {
    Singleton::Awake();
    // Only the registered instance may subscribe; a second UIManager would otherwise react to the
    // same events.
    if (Instance() != this) return;
    GameEvents* events = GameEvents::Of(gameObject->GetScene());
    if (!events) return;
    goldChanged_ = events->Subscribe<GoldChanged>(
        [this](const GoldChanged& changed) { RefreshGoldCoinNum(changed.gold); });
    missionReached_ = events->Subscribe<MissionReached>([this](const MissionReached&) {
        if (taskPoint) taskPoint->SetActive(true);
    });
}

void UIManager::Start() {
    // Shows the balance held at the start, without waiting for a first GoldChanged.
    if (GameManager* gm = GameManager::Instance()) RefreshGoldCoinNum(gm->GoldCoinNum());
    BuildTweens();
}

// Reusable turns auto-kill off, so these tweens do not go away when they end and have to be killed
// here. A new dialog's pair must be added to this list as well as to Dialogs and BuildTweens.
void UIManager::OnDestroy() {
    for (Tween* t :
         {&panelOpenTween, &panelCloseTween, &signOpenTween, &signCloseTween, &missionOpenTween,
          &missionCloseTween, &serviceDeskOpenTween, &serviceDeskCloseTween, &blindBoxOpenTween,
          &blindBoxCloseTween, &blindBoxResultOpenTween, &blindBoxResultCloseTween})
        t->Kill();
    Singleton::OnDestroy();
}

void UIManager::BuildTweens() {
    if (panel) {
        engine::Image* image = panel;
        auto alpha = [image] { return image->color.a; };
        auto setAlpha = [image](float a) { image->color.a = a; };
        auto& tweens = engine::TweenManager::Global();
        // The fade callbacks hold the image by raw pointer, so both fades are linked to the life
        // of its object. The token is weak and does not prolong that life.
        std::weak_ptr<void> life = image->gameObject->LifeToken();
        panelOpenTween =
            Reusable(tweens.To(alpha, setAlpha, kPanelAlpha, kDialogSeconds).SetLink(life));
        engine::GameObject* object = image->gameObject;
        panelCloseTween = Reusable(
            tweens.To(alpha, setAlpha, 0.f, kDialogSeconds).SetLink(life).OnComplete([object] {
                object->SetActive(false);
            }));
    }
    signOpenTween = PopOpen(sign);
    signCloseTween = ShrinkClosed(sign);
    missionOpenTween = PopOpen(mission);
    missionCloseTween = ShrinkClosed(mission);
    serviceDeskOpenTween = PopOpen(serviceDesk);
    serviceDeskCloseTween = ShrinkClosed(serviceDesk);
    blindBoxOpenTween = PopOpen(blindBox);
    blindBoxCloseTween = ShrinkClosed(blindBox);
    blindBoxResultOpenTween = PopOpen(blindBoxResult);
    blindBoxResultCloseTween = ShrinkClosed(blindBoxResult);
}

void UIManager::RefreshGoldCoinNum(int goldCoinNum) {
    // Stored before the label is checked, so GoldCounterText is right even in a scene without a
    // label.
    goldCounterText_ = GoldNum::ShortText(goldCoinNum);
    if (coinText) coinText->text = goldCounterText_;
}

void UIManager::CoinMoveAnim(engine::Vector2 showPos, int addNum, Transform* parent) {
    // Paid before the checks below: with no parent or no icon prefab the flight is skipped, but
    // the reward still counts.
    if (GameManager* gm = GameManager::Instance()) gm->AddGoldCoinNum(addNum);
    Transform* into = parent ? parent : coinAnimParent;
    if (!into || !coinIconPrefab) return;
    for (int i = 0; i < kCoinIconCount; ++i) {
        Transform* icon = ObjectPool::Instance().Spawn(kCoinIconPool, coinIconPrefab,
                                                       {showPos.x, showPos.y, 0}, into);
        icon->SetLocalScale(Vector3::One());
        FlyCoin(icon, i);
    }
}

// Flies one icon in two stages: a relative burst away from its spawn point, then a delayed move to
// the counter. With draws of 50 and 40 and the sides -1 and 1, the burst is (-50, 40).
void UIManager::FlyCoin(Transform* icon, int index) {
    // Drawn in this order: the burst's x distance, its side, the y distance, its side.
    int dx = engine::Random::Range(30, 80);
    int sx = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    int dy = engine::Random::Range(30, 80);
    int sy = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    Vector3 burst{static_cast<float>(dx * sx), static_cast<float>(dy * sy), 0};
    engine::TransformTweens::LocalMove(icon, burst, 0.25f)
        .SetRelative()
        .OnComplete([this, icon, index] {
            // The counter's position now: a later move of the counter does not redirect it.
            Vector3 target = coinIcon ? coinIcon->Position() : icon->Position();
            // The delay grows with the index so that the icons arrive one after another: icon 0
            // waits 0.25 s and icon 7 waits 0.6 s. Counting the burst and the 0.4 s move, they
            // land about 0.9 s and 1.25 s after the start.
            engine::TransformTweens::Move(icon, target, 0.4f)
                .SetDelay(0.25f + 0.05f * index)
                .OnComplete([this, icon, index] {
                    // One refresh is enough for the whole flight. It reads the current balance
                    // rather than adding the reward, so other gains made meanwhile are included.
                    if (index == 0)
                        if (GameManager* gm = GameManager::Instance())
                            RefreshGoldCoinNum(gm->GoldCoinNum());
                    ObjectPool::Instance().UnSpawn(icon->gameObject);
                    // Icons 0, 2, 4 and 6 sound, which gives four sounds for eight coins.
                    if (index % 2 == 0) AudioManager::TryPlaySound("Energy");
                });
        });
}

bool UIManager::IsShown(const Transform* root) {
    // Activity is tested in the hierarchy, so a dialog under an inactive parent counts as closed
    // too.
    return root && root->gameObject->ActiveInHierarchy();
}

// Pass the member tween itself, not a copy: Counterpart recognises it by address, and for an
// unknown tween it returns null, leaving the closing tween running.
void UIManager::OpenDialog(Transform* root, Tween& openTween) {
    // A close still running would hide the dialog just reopened when it ends.
    panelCloseTween.Pause();
    if (Tween* close = Counterpart(openTween)) close->Pause();
    if (panel) Show(panel->gameObject);
    panelOpenTween.Restart();
    if (root) Show(root->gameObject);
    openTween.Restart();
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(DialogOpened{root});
}

// Returns while the dialog is still shrinking. DialogClosed is published at the start of the
// closing, so listeners may find the root still active.
void UIManager::CloseDialog(Tween& closeTween) {
    panelOpenTween.Pause();
    if (Tween* open = Counterpart(closeTween)) open->Pause();
    panelCloseTween.Restart();
    closeTween.Restart();
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(DialogClosed{DialogOf(closeTween)});
}

// Ties each root to its two tweens for the lookups below. It is rebuilt on each call, so it
// follows the current root pointers.
std::array<UIManager::DialogTweens, 5> UIManager::Dialogs() {
    return {{{sign, &signOpenTween, &signCloseTween},
             {mission, &missionOpenTween, &missionCloseTween},
             {serviceDesk, &serviceDeskOpenTween, &serviceDeskCloseTween},
             {blindBox, &blindBoxOpenTween, &blindBoxCloseTween},
             {blindBoxResult, &blindBoxResultOpenTween, &blindBoxResultCloseTween}}};
}

// Matches by address, not by value: given signOpenTween it returns the address of signCloseTween,
// and the reverse.
Tween* UIManager::Counterpart(const Tween& tween) {
    for (const DialogTweens& d : Dialogs()) {
        if (&tween == d.open) return d.close;
        if (&tween == d.close) return d.open;
    }
    return nullptr;
}

// Null means either that the tween belongs to no dialog or that the dialog's root is not set.
Transform* UIManager::DialogOf(const Tween& tween) {
    for (const DialogTweens& d : Dialogs())
        if (&tween == d.open || &tween == d.close) return d.root;
    return nullptr;
}

void UIManager::BlindBox() {
    // The panel keeps whatever alpha its last fade left: this dialog does not fade it.
    if (IsShown(blindBox)) {
        // The panel disappears at once, while the dialog still takes its half second to shrink.
        if (panel) panel->gameObject->SetActive(false);
        blindBoxOpenTween.Pause();
        blindBoxCloseTween.Restart();
    } else {
        // A panel fade still running would hide the panel under the open dialog.
        panelCloseTween.Pause();
        if (panel) Show(panel->gameObject);
        if (blindBox) Show(blindBox->gameObject);
        blindBoxCloseTween.Pause();
        blindBoxOpenTween.Restart();
        AnnounceOpened(blindBox);
    }
}

void UIManager::ShowBlindBoxDialog(Transform* chosenBox) {
    // Read before the toggle, because BlindBox activates the root and IsShown would then be true
    // either way. The data is filled in only on opening.
    const bool opening = !IsShown(blindBox);
    BlindBox();
    if (opening)
        if (BlindBoxManager* boxes = BlindBoxManager::Instance())
            boxes->InitBlindBoxDialogData(chosenBox, blindBox);
}

void UIManager::AnnounceOpened(Transform* root) {
    // The dialog's buttons are given back for this opening.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(DialogOpened{root});
}

// Call it only while the dialog is shown: on a closed one the toggle would open it, without the
// data that ShowBlindBoxDialog fills in.
void UIManager::HideBlindBoxDialog() {
    BlindBox();
}

// Unlike BlindBox, closing goes through CloseDialog, so the panel fades out along with the dialog
// and DialogClosed is published.
void UIManager::BlindBoxResult() {
    if (IsShown(blindBoxResult)) {
        CloseDialog(blindBoxResultCloseTween);
    } else {
        // Shown without the panel's fade: the panel keeps the alpha it has.
        panelCloseTween.Pause();
        blindBoxResultCloseTween.Pause();
        if (panel) Show(panel->gameObject);
        if (blindBoxResult) Show(blindBoxResult->gameObject);
        blindBoxResultOpenTween.Restart();
        AnnounceOpened(blindBoxResult);
    }
}

void UIManager::ShowBlindBoxResultDialog(Transform* openedBox) {
    AudioManager::TryPlaySound("Click");
    // Taken before the toggle for the same reason as in ShowBlindBoxDialog. The click above sounds
    // in both directions.
    const bool opening = !IsShown(blindBoxResult);
    BlindBoxResult();
    if (opening)
        if (BlindBoxManager* boxes = BlindBoxManager::Instance())
            boxes->InitBlindBoxResultDialogData(openedBox, blindBoxResult);
}

void UIManager::HideBlindBoxResultDialog() {
    BlindBoxResult();
}
