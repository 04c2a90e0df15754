#include "game/engagement/SignInManager.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/UtcClock.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/text/PrintableText.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/engagement/MissionDay.h"
#include "game/engagement/MissionManager.h"
#include "game/engagement/SignInTime.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"

using engine::Transform;

bool SignInManager::IsOneDay(engine::UtcSeconds t1, engine::UtcSeconds t2) {
    return SignInTime::DayText(t1) == SignInTime::DayText(t2);
}

void SignInManager::Awake() {
    if (!instance) instance = this;
}

void SignInManager::OnDestroy() {
    AdRewards::Uninstall(AdType::Sign, this);
    if (instance == this) instance = nullptr;
}

void SignInManager::Start() {
    if (instance != this) return;
    DayCheck();
}

void SignInManager::DayCheck() {
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    const engine::UtcSeconds now = engine::UtcClock::NowUtc();
    MissionDay::StartOfGame(prefs, now);
    MissionManager::Task();
    if (!openAtStart) return;
    if (!prefs.HasKey(Key::signInTime)) {
        OpenDetail();
        return;
    }
    const std::string stored = prefs.GetString(Key::signInTime);
    std::optional<engine::UtcSeconds> lastClaim = SignInTime::Parse(stored);
    if (!lastClaim)
        engine::Log::Warning(
            "sign-in: the stored claim time \"%s\" cannot be read: it counts as a past day",
            engine::PrintableText(stored).c_str());
    else if (IsOneDay(now, *lastClaim))
        return;
    StartRoutine(OpenLater());
}

engine::Routine SignInManager::OpenLater() {
    co_await engine::WaitForSeconds{kNewDayDelay};
    OpenDetail();
}

void SignInManager::OpenDetail() {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->OpenDialog(ui->sign, ui->signOpenTween);
    isTurn = true;
    for (engine::GameObject* card : signBtn) {
        auto* button = card ? card->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, card] { TurnCard(card); });
    }
    if (engine::CanvasGroup* group = Group()) group->interactable = ButtonsUsable();
    // Until a card has turned, "Receive" and "Double" are not on show: they grow in with its
    // coins.
    if (!cardShown_)
        for (Transform* button : Buttons())
            if (button) button->SetLocalScale(engine::Vector3::Zero());
}

bool SignInManager::ButtonsUsable() const {
    return cardShown_ && !isReceiveReward;
}

void SignInManager::TurnCard(engine::GameObject* card) {
    if (!isTurn) return;
    isTurn = false;
    AudioManager::TryPlaySound("Click");
    if (auto* button = card->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    HideButtons();
    turned_ = card;

    const int reward = engine::Random::Range(kMinReward, kMaxReward + 1);
    if (Transform* label = card->transform->Find("GameObject/CoinText"))
        if (auto* text = label->gameObject->GetComponent<engine::Text>())
            text->text = std::string(1, 'x').append(std::to_string(reward));
    rewardNum += reward;

    Transform* t = card->transform;
    engine::TransformTweens::LocalRotate(t, engine::Quaternion::Euler(0, 90, 0), kTurnSeconds)
        .OnComplete([this, card, t] {
            if (auto* image = card->GetComponent<engine::Image>()) image->sprite = cardUnknown;
            if (Transform* face = t->Find("GameObject")) face->gameObject->SetActive(true);
            engine::TransformTweens::LocalRotate(t, engine::Quaternion::Euler(0, 0, 0),
                                                 kTurnSeconds)
                .OnComplete([this] { ShowButtons(); });
        });
}

void SignInManager::ShowButtons() {
    Transform* receive = ContentChild("Receive");
    if (Transform* twice = ContentChild("Double"))
        engine::TransformTweens::Scale(twice, 1.f, kButtonSeconds).SetEase(engine::Ease::OutBack);
    if (!receive) return;
    engine::TransformTweens::Scale(receive, 1.f, kButtonSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            cardShown_ = true;
            if (engine::CanvasGroup* group = Group()) group->interactable = ButtonsUsable();
        });
}

void SignInManager::HideButtons() {
    if (engine::CanvasGroup* group = Group()) group->interactable = false;
    for (Transform* button : Buttons())
        if (button)
            engine::TransformTweens::Scale(button, 0.f, kButtonSeconds)
                .SetEase(engine::Ease::InBack);
}

void SignInManager::ReceiveReward() {
    Claim(rewardNum);
}

void SignInManager::ReceiveRewardDouble() {
    AudioManager::TryPlaySound("Click");
    // The ad about to play pays this sign-in.
    AdRewards::Install(AdType::Sign, this);
}

void SignInManager::ReceiveRewardDoubleAd() {
    Claim(int64_t{rewardNum} * 2);
}

void SignInManager::ReceiveAdReward(AdType type) {
    if (type != AdType::Sign) return;
    AdRewards::Uninstall(AdType::Sign, this);
    ReceiveRewardDoubleAd();
}

void SignInManager::Claim(int64_t amount) {
    // Nothing turned, nothing to take: the day stays open.
    if (isReceiveReward || !cardShown_) return;
    isReceiveReward = true;
    AudioManager::TryPlaySound("LotCoin");
    HideButtons();
    engine::Storage::Prefs().SetString(Key::signInTime,
                                       SignInTime::Format(engine::UtcClock::NowUtc()));
    if (UIManager* ui = UIManager::Instance()) ui->CoinMoveAnim({0, 0}, static_cast<int>(amount));
    CloseDetail();
}

void SignInManager::CloseDetail() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseDialog(ui->signCloseTween);
}

Transform* SignInManager::ContentChild(const char* name) const {
    return content ? content->Find(name) : nullptr;
}

std::array<Transform*, 2> SignInManager::Buttons() const {
    return {ContentChild("Double"), ContentChild("Receive")};
}

engine::CanvasGroup* SignInManager::Group() const {
    return content ? content->gameObject->GetComponent<engine::CanvasGroup>() : nullptr;
}
