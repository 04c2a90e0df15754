/*
 * Hands out goods in two ways that share one spawn and one flight. For the keeper, a looping tween
 * fills the ring while the trigger is occupied, and each finished round spawns a commodity, tells
 * the keeper that it is landing and reports again once the flight is over. For a waiter, Pick
 * spawns and flies one directly. Start must run first, since it measures the spawn point and
 * builds the tween.
 */
#include "game/player/CommodityControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/core/BaseUtils.h"
#include "game/core/Config.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/player/Commodity.h"
#include "game/player/PlayerManager.h"

using engine::Transform;
using engine::Vector3;

namespace {
// Every commodity lands at this x (and z = 0) of the carry node, on the tray.
constexpr float kTrayX = -0.17f;
}  // namespace

void CommodityControl::Start() {
    canvas = transform->Find("Canvas");
    Transform* ring = transform->Find("Canvas/Progress");
    progress = ring ? ring->gameObject->GetComponent<engine::Image>() : nullptr;
    Transform* mode = transform->Find("Mode");
    modePos = mode ? mode->Position() : transform->Position();
    if (!canvas || !progress || !mode)
        engine::Log::Error("error: the station \"%s\" lacks \"Mode\" or \"Canvas/Progress\"",
                           transform->Path().c_str());

    // Without a ring the loop still keeps time and hands out goods; just the drawing is lost.
    engine::Image* ringImage = progress;
    fillLoop_ = engine::TweenManager::Global()
                    .To([ringImage] { return ringImage ? ringImage->fillAmount : 0.f; },
                        [ringImage](float f) {
                            if (ringImage) ringImage->fillAmount = f;
                        },
                        1.f, Config::CommodityCounterTime)
                    .SetEase(engine::Ease::Linear)
                    .SetAutoKill(false)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetLink(gameObject->LifeToken())
                    .OnStepComplete([this] { CreateCommodity(); })
                    .Pause();
}

void CommodityControl::OnDestroy() {
    // The loop's callback holds this station, so the loop must not outlive it.
    fillLoop_.Kill();
}

void CommodityControl::OnTriggerEnter(engine::GameObject& other) {
    if (other.tag == "Player") ShowProgress(true);
}

void CommodityControl::OnTriggerExit(engine::GameObject& other) {
    if (other.tag != "Player") return;
    ShowProgress(false);
    // Has to follow ShowProgress, whose Restart sets the loop running even when the ring is being
    // hidden.
    fillLoop_.Pause();
}

// Entering and leaving both reset the round, so a half-filled ring is lost on leaving and the next
// visit begins from empty.
void CommodityControl::ShowProgress(bool isShow) {
    if (progress) progress->fillAmount = 0;
    if (canvas) canvas->gameObject->SetActive(isShow);
    fillLoop_.Restart();
}

// Types without a case use prefab 0. A list too short for the index gives null: with three
// prefabs, TAKEABATH asks for index 3 and gets none.
const engine::Template* CommodityControl::GetCommodityModePrefab() const {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->commodityPrefabs.empty()) return nullptr;
    size_t index = 0;
    switch (commodityType) {
        case ::CommodityType::POTION:
            index = 1;
            break;
        case ::CommodityType::BATH:
            index = 2;
            break;
        case ::CommodityType::TAKEABATH:
            index = 3;
            break;
        default:
            index = 0;
            break;
    }
    return index < gm->commodityPrefabs.size() ? gm->commodityPrefabs[index] : nullptr;
}

Transform* CommodityControl::SpawnCommodity(Transform* parent) const {
    const engine::Template* prefab = GetCommodityModePrefab();
    if (!prefab || !prefab->IsValid() || !parent) {
        engine::Log::Once("no commodity template " + transform->Path(), engine::LogLevel::Error,
                          "error: the station \"%s\" has no commodity template to hand out",
                          transform->Path().c_str());
        return nullptr;
    }
    Transform* goods =
        ObjectPool::Instance().Spawn(prefab->Name(), prefab, Vector3::Zero(), parent);
    // Set in world space after parenting, so the flight, which reads its start as a local
    // position, begins at the station wherever the parent stands.
    goods->SetPosition(modePos);
    if (Commodity* c = goods->gameObject->GetComponent<Commodity>()) c->type = commodityType;
    return goods;
}

// Works in the parent's local space, so the goods stay on course while the carrier walks. Both
// tweens start at 0: the turn ends at 0.2 s and the path at 0.35 s, so the goods arrive already
// upright.
engine::Sequence CommodityControl::FlyInto(Transform* goods, float height) {
    auto arc = BaseUtils::CreateBallPath(goods->LocalPosition(), {kTrayX, height, 0}, 4);
    return engine::TweenManager::Global()
        .CreateSequence()
        .Insert(0, engine::TransformTweens::LocalRotate(goods, engine::Quaternion::Identity(), 0.2f)
                       .SetEase(engine::Ease::Linear))
        .Insert(0, engine::TransformTweens::LocalPathThrough(goods, arc, 0.35f)
                       .SetEase(engine::Ease::Linear))
        .SetTarget(goods->gameObject)
        .SetLink(goods->gameObject->LifeToken());
}

void CommodityControl::CreateCommodity() {
    PlayerManager* keeper = PlayerManager::Instance();
    if (!keeper) return;
    if (!keeper->customerList.empty()) keeper->DropAllCustomer();
    Transform* goods = SpawnCommodity(keeper->Content());
    if (!goods) return;
    float h = keeper->GetCommodityHeight(goods->gameObject);
    keeper->BeginLanding(goods->gameObject);
    engine::GameObject* landed = goods->gameObject;
    FlyInto(goods, h).OnComplete([landed] {
        // The keeper is looked up again because it may be gone by the time the flight ends.
        if (PlayerManager* keeper = PlayerManager::Instance()) keeper->EndLanding(landed);
    });
}

// A waiter's goods land at one fixed height, with no stack to measure and no landing to report.
void CommodityControl::Pick(Transform* content) {
    Transform* goods = SpawnCommodity(content);
    if (goods) FlyInto(goods, Config::CommodityHeight);
}
