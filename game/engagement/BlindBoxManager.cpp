/*
 * Takes a box from its offer through payment, opening and prize to an optional free re-draw. The
 * box's pointer moves along with it: offerBox_ while the price is shown, openingBox_ from the
 * payment on, resultBox_ once a prize is drawn, chooseBlindBox while a re-draw waits for its ad.
 * Only OpenBlindBox charges and publishes the event; a re-draw enters at Open and skips both.
 * prizeWaiting_ guards the result, so one prize can't be both taken and re-drawn.
 */
#include "game/engagement/BlindBoxManager.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/engagement/CameraManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

using engine::Transform;

namespace {

// A missing root, node or component ends in null, so callers need one test and a dialog lacking a
// part is still filled as far as it goes.
engine::Text* TextAt(Transform* root, const std::string& path) {
    Transform* node = root ? root->Find(path) : nullptr;
    return node ? node->gameObject->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonAt(Transform* root, const std::string& path) {
    Transform* node = root ? root->Find(path) : nullptr;
    return node ? node->gameObject->GetComponent<engine::Button>() : nullptr;
}

// "$" and the amount.
std::string Dollars(int32_t amount) {
    std::string text = "$";
    text += std::to_string(amount);
    return text;
}

// Without a GameManager the balance counts as 0, so a box with a price above 0 is shown as
// unaffordable.
int32_t Balance() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GoldCoinNum() : 0;
}

}  // namespace

void BlindBoxManager::Awake() {
    Singleton::Awake();
    // Only the object that holds the singleton registers for the ad reward; a duplicate stops
    // here.
    if (Instance() != this) return;
    AdRewards::Install(AdType::BlindBox, this);
}

void BlindBoxManager::OnDestroy() {
    // The delayed re-open calls back into this object, so it is stopped before the object goes.
    reopen_.Kill();
    AdRewards::Uninstall(AdType::BlindBox, this);
    Singleton::OnDestroy();
}

BlindBoxControl* BlindBoxManager::ControlOf(Transform* blindBox) {
    return blindBox ? blindBox->gameObject->GetComponent<BlindBoxControl>() : nullptr;
}

// ---- The offer ----

void BlindBoxManager::InitBlindBoxDialogData(Transform* blindBox, Transform* blindBoxDialog) {
    offerBox_ = blindBox;
    offerDialog_ = blindBoxDialog;
    const BlindBoxControl* control = ControlOf(blindBox);
    // A box without its control is offered at 0, but OpenBlindBox refuses it when the button is
    // pressed.
    const int32_t cost = control ? control->Cost() : 0;
    const std::string digits = std::to_string(cost);
    if (engine::Text* money = TextAt(blindBoxDialog, "Message/Content/Money")) money->text = digits;
    // Whether it can be paid is shown once, as the dialog opens; the press checks again.
    const bool affordable = Balance() >= cost;
    if (engine::Text* price = TextAt(blindBoxDialog, "Yes/Text")) {
        price->text = digits;
        price->color = engine::Color::Hex(affordable ? kAffordableHex : kUnaffordableHex);
    }
    if (engine::Button* yes = ButtonAt(blindBoxDialog, "Yes")) yes->interactable = affordable;
}

void BlindBoxManager::PressOpen() {
    AudioManager::TryPlaySound("Click");
    // Paying clears offerBox_, so a second press while the dialog closes makes a sound but charges
    // nothing.
    if (offerBox_) OpenBlindBox(offerBox_);
}

void BlindBoxManager::OpenBlindBox(Transform* blindBox) {
    const BlindBoxControl* control = ControlOf(blindBox);
    if (!control) return;
    GameManager* gm = GameManager::Instance();
    // The balance may have changed since the dialog opened: it never goes below 0 for a box.
    if (!gm || gm->GoldCoinNum() < control->Cost()) {
        // The dialog stays open with its button off and its price red; offerBox_ is kept because
        // nothing was paid.
        if (engine::Button* yes = ButtonAt(offerDialog_, "Yes")) yes->interactable = false;
        if (engine::Text* price = TextAt(offerDialog_, "Yes/Text"))
            price->color = engine::Color::Hex(kUnaffordableHex);
        return;
    }
    // Widened before the sign is flipped, so the negation can't overflow 32 bits.
    gm->AddGoldCoinNum(-static_cast<int64_t>(control->Cost()));
    offerBox_ = nullptr;
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ShowBlindBoxFrontCamera(blindBox);
    // Open takes its box from openingBox_, so this must be set before the call.
    openingBox_ = blindBox;
    Open();
    // Counted for the daily mission once per paid opening.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(BlindBoxOpened{});
}

void BlindBoxManager::Open() {
    // The box the keeper is at, whichever of the scene's boxes that is.
    const BlindBoxControl* control = ControlOf(openingBox_);
    box = control ? control->BoxAnimator() : nullptr;
    if (box)
        box->SetBool("Open", true);
    else if (BlindBoxControl* bare = ControlOf(openingBox_))
        bare->BlindBoxOpen();  // a box without its model still shows its prize
}

// ---- The result ----

int32_t BlindBoxManager::DrawPrize(int32_t cost) {
    // Halving rounds down, so the range stays whole for odd prices: 100 draws from 50 to 149, and
    // 5 has half 2 and draws from 3 to 6. Prices 0 and 1 have half 0, the bounds meet and the
    // price itself is the prize.
    const int32_t half = cost / 2;
    const int32_t low = cost - half, high = cost + half;  // cost >= 0: no overflow
    return low >= high ? low : engine::Random::Range(low, high);
}

int32_t BlindBoxManager::RandomBlindBoxResult(const BlindBoxControl& bbc) {
    return DrawPrize(bbc.Cost());
}

void BlindBoxManager::InitBlindBoxResultDialogData(Transform* blindBox,
                                                   Transform* blindBoxResultDialog) {
    const BlindBoxControl* control = ControlOf(blindBox);
    if (!control) return;
    Transform* content =
        blindBoxResultDialog ? blindBoxResultDialog->Find("MessageContent/Content") : nullptr;
    if (engine::Text* money = TextAt(content, "Money")) money->text = Dollars(control->Cost());
    // The draw happens as the dialog is filled, so every call with a valid box replaces the
    // waiting prize and raises the draw count. Fill the dialog once per opening.
    prize_ = RandomBlindBoxResult(*control);
    resultBox_ = blindBox;
    prizeWaiting_ = true;
    hasPrize_ = true;
    lastPrize_ = prize_;
    ++draws_;
    if (engine::Text* prize = TextAt(content, "AddMoney")) prize->text = Dollars(prize_);
}

void BlindBoxManager::PressTakePrize() {
    if (prizeWaiting_) ReceiveBlindBoxReward(resultBox_, prize_);
}

void BlindBoxManager::ReceiveBlindBoxReward(Transform* blindBox, int32_t result) {
    // Cleared before anything is paid, so a second press of either result button finds no prize
    // waiting.
    prizeWaiting_ = false;
    // Taking the prize also cancels a re-draw still waiting for its ad; a reward that comes later
    // finds no box.
    chooseBlindBox = nullptr;
    AudioManager::TryPlaySound("Click");
    if (CameraManager* cameras = CameraManager::Instance()) cameras->HideBlindBoxOpenCamera();
    if (BlindBoxControl* control = ControlOf(blindBox)) control->ResetBox();
    // The amount goes to the coin animation when there is a UI, and straight onto the balance
    // otherwise, never both.
    if (UIManager* ui = UIManager::Instance())
        ui->CoinMoveAnim({0, 0}, result);
    else if (GameManager* gm = GameManager::Instance())
        gm->AddGoldCoinNum(result);
}

void BlindBoxManager::PressDrawAgain() {
    if (prizeWaiting_) RestartBlindBox(resultBox_);
}

void BlindBoxManager::RestartBlindBox(Transform* blindBox) {
    AudioManager::TryPlaySound("Click");
    // prizeWaiting_ stays set, so the shown prize can still be taken if the ad is not watched to
    // its reward.
    chooseBlindBox = blindBox;  // the ad button asks for the ad
}

void BlindBoxManager::ReceiveAdReward(AdType type) {
    if (type == AdType::BlindBox) RestartBlindBoxCallback();
}

void BlindBoxManager::RestartBlindBoxCallback() {
    // Only for a prize still on its dialog: a reward with none waiting re-opens nothing.
    Transform* again = chooseBlindBox;
    // Cleared before the check, so one request serves at most one reward, even when that reward is
    // turned down.
    chooseBlindBox = nullptr;
    if (!again || !prizeWaiting_) return;
    prizeWaiting_ = false;  // the shown prize is dropped
    if (UIManager* ui = UIManager::Instance()) ui->HideBlindBoxResultDialog();
    if (BlindBoxControl* control = ControlOf(again)) control->ResetBox();
    openingBox_ = again;
    reopen_.Kill();
    // ResetBox and Open write the same animator flag, so without the delay the box would not be
    // seen closing. The link to the object's life drops the call if the manager goes first.
    reopen_ = engine::TweenManager::Global()
                  .DelayedCall(kReopenDelay, [this] { Open(); })
                  .SetLink(gameObject->LifeToken());
}
