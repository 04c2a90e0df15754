#include "game/expansion/BuildControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/GoldNum.h"
#include "game/core/Save.h"
#include "game/core/SaveWriter.h"
#include "game/presentation/AudioManager.h"

using engine::Ease;
using engine::TweenManager;
using engine::Vector3;

namespace {

engine::Transform* Child(engine::Transform* parent, const char* path) {
    return parent ? parent->Find(path) : nullptr;
}

}  // namespace

void BuildControl::Start() {
    canvas = Child(transform, "Canvas");
    mode = Child(transform, "Mode");
    if (engine::Transform* p = Child(canvas, "Progress"))
        progress = p->gameObject->GetComponent<engine::Image>();
    if (engine::Transform* t = Child(canvas, "Gold/Text"))
        goldText = t->gameObject->GetComponent<engine::Text>();
    InitNeed();
    InitStates(false);
}

void BuildControl::InitNeed() {
    Save* save = Save::instance;
    if (save && index >= 0 && static_cast<size_t>(index) < save->shopPrice.size()) {
        int32_t stored = save->shopPrice[index];
        // 0 is an empty slot. Anything else must be a price this plot can still ask for.
        if (stored >= 1 && stored <= requiredCost) {
            requiredCost = stored;
        } else if (stored != 0) {
            engine::Log::Warning(
                "plot %s: stored remaining price %d is outside 1..%d; the full price "
                "applies",
                gameObject->Name().c_str(), stored, requiredCost);
        }
    } else if (save) {
        engine::Log::Warning("plot %s: price slot %d is outside the saved prices (%zu)",
                             gameObject->Name().c_str(), index, save->shopPrice.size());
    }
    // An unlocked plot owes nothing, whatever its full price was.
    if (states == BuildingStates::Show) requiredCost = 0;
    if (goldText) goldText->text = GoldNum::ShortText(requiredCost);
}

void BuildControl::InitStates(bool isAnim) {
    bool shown = states == BuildingStates::Show;
    bool offered = states == BuildingStates::NeedGold;
    if (mode) mode->gameObject->SetActive(shown);
    if (canvas) canvas->gameObject->SetActive(offered);
    if (collider) collider->SetEnabled(!shown);
    if (trigger) trigger->SetEnabled(offered);
    if (!isAnim) return;
    if (offered && canvas) {
        canvas->SetLocalScale(Vector3::Zero());
        engine::TransformTweens::Scale(canvas, kTagScale, kPopDuration).SetEase(Ease::OutBack);
    } else if (shown && mode) {
        mode->SetLocalScale(Vector3::Zero());
        engine::TransformTweens::Scale(mode, 1.f, kPopDuration).SetEase(Ease::OutBack);
    }
}

void BuildControl::UnlockGround() {
    states = BuildingStates::NeedGold;
    InitStates(true);
}

void BuildControl::Show() {
    AudioManager::TryPlaySound("Unlock");
    states = BuildingStates::Show;
    InitStates(true);
    Init();
}

void BuildControl::Init() {
    Save* save = Save::instance;
    if (!save) return;
    if (index >= 0 && static_cast<size_t>(index) < save->shopPrice.size())
        save->shopPrice[index] = requiredCost;
    save->SaveDate();
}

void BuildControl::StoreUnlocked() {
    Save* save = Save::instance;
    if (save && index >= 0 && static_cast<size_t>(index) < save->shopPrice.size())
        save->shopPrice[index] = 0;
}

void BuildControl::AnnounceUnlock(PlotKind kind, int shopId, int id) {
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(PlotUnlocked{kind, shopId, id});
}

float BuildControl::Fill() const {
    return progress ? progress->fillAmount : 0.f;
}

void BuildControl::SetFill(float value) {
    if (progress) progress->fillAmount = value;
}

void BuildControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag != "Player") return;
    fillFall_.Kill();
    countdown_.Kill();
    SetFill(0);
    countdown_ = TweenManager::Global()
                     .To([this] { return Fill(); }, [this](float v) { SetFill(v); }, 1.f,
                         Config::UseMoneyCountDownTime)
                     .SetEase(Ease::Linear)
                     .SetLink(gameObject->LifeToken())
                     .OnComplete([this] { StartConsume(); });
}

void BuildControl::OnTriggerExit(engine::GameObject& other) {
    if (other.tag != "Player") return;
    // Killed rather than paused: its completion must never fire, and a paused tween would
    // linger in the manager.
    countdown_.Kill();
    fillFall_ =
        TweenManager::Global()
            .To([this] { return Fill(); }, [this](float v) { SetFill(v); }, 0.f, kFillFallDuration)
            .SetEase(Ease::Flash)
            .SetLink(gameObject->LifeToken());
    StopConsume();
}

void BuildControl::StartConsume() {
    GameManager* gm = GameManager::Instance();
    int32_t gold = gm ? gm->GoldCoinNum() : 0;
    if (gold <= 0 || isOpenIEnumerator) return;
    if (requiredCost <= 0) {
        Unlock();
        return;
    }
    int total = 0, steps = 0;
    std::function<void()> end;
    if (gold < requiredCost) {
        total = -gold;
        steps = std::min(gold, kMaxPaymentSteps);
    } else {
        total = -requiredCost;
        steps = std::min(requiredCost, kMaxPaymentSteps);
        // A step may have taken less than planned when the balance fell meanwhile: unlock only
        // a plot that is paid in full.
        end = [this] {
            if (requiredCost == 0) Unlock();
        };
    }
    consume = StartRoutine(Change(requiredCost, total, steps, goldText, std::move(end)));
}

void BuildControl::StopConsume() {
    bool stopped = false;
    if (isOpenIEnumerator) {
        StopRoutine(consume);
        isOpenIEnumerator = false;
        stopped = true;
    }
    // A payment that reached 0 has been paid even if the keeper left before the last wait
    // ended; the unlock stores the 0 itself.
    if (stopped && requiredCost == 0 && states == BuildingStates::NeedGold) {
        Unlock();
        return;
    }
    Init();
}

engine::Routine BuildControl::Change(int oldMoney, int addNum, int change_speed, engine::Text* text,
                                     std::function<void()> callback) {
    isOpenIEnumerator = true;
    // Each wait runs to a deadline counted from the start, so the frame rate never stretches
    // the payment past its 0.1 s + 1.5 s.
    const float begin = engine::Time::time;
    co_await engine::WaitForSeconds{kPaymentStartDelay};
    float stepTime = kPaymentDuration / static_cast<float>(change_speed);
    int stepAmount = addNum / change_speed;
    int remainder = addNum - stepAmount * change_speed;
    int remaining = oldMoney;
    for (int i = 0; i < change_speed; ++i) {
        int change = i == change_speed - 1 ? stepAmount + remainder : stepAmount;
        PayStep(change, remaining);
        if (text) text->text = GoldNum::ShortText(remaining);
        AudioManager::TryPlaySound("Drift");
        float deadline = begin + kPaymentStartDelay + stepTime * static_cast<float>(i + 1);
        co_await engine::WaitForSeconds{deadline - engine::Time::time};
    }
    if (callback) callback();
    isOpenIEnumerator = false;
}

int BuildControl::PayStep(int change, int& remaining) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    // Never more than the balance holds now: it may have fallen since the payment began.
    int take = std::max(change, -std::max(gm->GoldCoinNum(), 0));
    SaveWriter::Change write;
    gm->AddGoldCoinNum(take);
    remaining += take;
    requiredCost = remaining;
    // The remaining price goes into the same write as the balance, so the two stored values
    // always agree, whenever the game is closed.
    if (Save* save = Save::instance) {
        if (index >= 0 && static_cast<size_t>(index) < save->shopPrice.size())
            save->shopPrice[index] = remaining;
        if (remaining == 0) StoreUnlocked();
        save->SaveDate();
    }
    return take;
}

void BuildControl::Unlock() {
    // Everything an unlock stores (its own state, the offers it makes) is one write.
    SaveWriter::Change write;
    Show();
}
