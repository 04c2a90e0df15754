/*
 * Runs the keeper from two loops. The frame loop picks the walking speed, shows the put-down
 * button and looks for a bed or pot to serve; the physics loop turns the joystick's state into an
 * animation trigger and a body velocity. Both stacks are plain lists ordered bottom first, and
 * heights are added up from them when needed, not stored. A commodity joins its list before it has
 * landed, so landing_ marks those whose height still belongs to a flight: GetCommodityHeight gives
 * the target, then BeginLanding and EndLanding bracket the flight.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/core/BaseUtils.h"
#include "game/core/Config.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/engagement/RunningEvents.h"
#include "game/player/Commodity.h"
#include "game/player/CustomerLink.h"
#include "game/player/DragController.h"
#include "game/presentation/AudioManager.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void PlayerManager::Awake() {
    Singleton<PlayerManager>::Awake();
    // An instance that did not become the singleton stops here, and its node pointers stay null.
    if (Instance() != this) return;
    Transform* mode = transform->Find("Mode");
    anim = mode ? mode->gameObject->GetComponent<engine::Animator>() : nullptr;
    content = transform->Find("Content");
    tray = transform->Find("tray");
    if (tray) tray->gameObject->SetActive(false);
    rigid = gameObject->GetComponent<engine::Rigidbody>();
    if (!content) engine::Log::Error("error: the keeper has no \"Content\" node");
}

void PlayerManager::OnDestroy() {
    // Both sequences run in the global tween manager and could go on after the keeper; the
    // message's callback writes to this object.
    getMoneyMessageSequence.Kill();
    rearrange_.Kill();
    Singleton<PlayerManager>::OnDestroy();
}

// ---- Every frame ----

void PlayerManager::Update() {
    // Overwritten each frame, so a speed set from outside lasts only until the next Update.
    moveSpeed = RunningEvents::SpeedUp() ? kFastWalkSpeed : kWalkSpeed;
    if (dropBtn) {
        bool show = !customerList.empty();
        if (dropBtn->ActiveSelf() != show) dropBtn->SetActive(show);
    }
    FoundCustomer();
}

void PlayerManager::FoundCustomer() {
    engine::PhysicsScene* physics = engine::PhysicsScene::Of(gameObject->GetScene());
    if (!physics) return;
    physics->OverlapSphere(transform->Position(), serveRadius, colliders);
    CustomerLink& link = CustomerLink::Current();
    for (GameObject* bed : colliders) {
        if (bed->tag != "Pot" && bed->tag != "Bed") continue;
        CommodityType need = link.OpenNeed(*bed);
        if (need == CommodityType::NULL_) return;
        // The customer is found by place in the hierarchy: the bed's first child is the seat, and
        // the seat's first child is whoever sits there. Reordering those children breaks serving.
        Transform* seat = bed->transform->ChildCount() > 0 ? bed->transform->GetChild(0) : nullptr;
        GameObject* customer =
            seat && seat->ChildCount() > 0 ? seat->GetChild(0)->gameObject : nullptr;
        // BeginHandOver takes the customer out of WaitingGoods at once, so the next frames send no
        // second commodity while the first is in the air.
        if (!customer || !link.WaitsForGoods(*customer)) return;
        DeliverGoods(need, *customer, *bed);
    }
}

void PlayerManager::DeliverGoods(CommodityType type, GameObject& customer, GameObject& bed) {
    auto it = std::find_if(commodityList.rbegin(), commodityList.rend(), [type](GameObject* go) {
        const Commodity* c = go->GetComponent<Commodity>();
        return c && c->type == type;
    });
    // With no matching commodity nothing has been changed yet: the bed's need stays open and the
    // customer keeps waiting.
    if (it == commodityList.rend()) return;
    GameObject* goods = *it;
    // The topmost match may still be flying in from a station: it leaves that flight for this.
    engine::TransformTweens::Kill(goods->transform);
    ForgetLanding(goods);

    CustomerLink& link = CustomerLink::Current();
    link.BeginHandOver(bed, customer);

    GameManager* gm = GameManager::Instance();
    // The goods leave the carry node before the arc starts, so the keeper walking on does not drag
    // them off it.
    goods->transform->SetParent(gm ? gm->Content() : nullptr, true);
    Transform* target = customer.transform->Find("Target");
    Vector3 end = target ? target->Position() : customer.transform->Position();
    auto arc = BaseUtils::CreateBallPath(goods->transform->Position(), end, 4);
    // The callback runs 0.35 seconds later, when the reference parameters are gone, so it copies
    // pointers. Goods, customer and bed must all still exist then.
    GameObject* customerObject = &customer;
    GameObject* bedObject = &bed;
    engine::TransformTweens::PathThrough(goods->transform, arc, 0.35f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([goods, customerObject, bedObject] {
            CustomerLink& link = CustomerLink::Current();
            link.FreeBed(*bedObject);
            AudioManager::TryPlaySound("GetEnergy");
            // The customer must still be seated here, because SceneCustomerLink finds the bed
            // through the customer's parents.
            link.ReceiveGoods(*customerObject);
            ObjectPool::Instance().UnSpawn(goods);
            link.ReleaseWaiter(*customerObject);
        });

    // A reverse iterator's base() lies one past its element, hence the extra step. With three
    // commodities and a match at index 1, it.base() is index 2 and next(it).base() is index 1, the
    // one to erase.
    commodityList.erase(std::next(it).base());
    RearrangeProducts();
}

void PlayerManager::RearrangeProducts() {
    // A newer slide starts from wherever the last one left the stack.
    rearrange_.Kill();
    rearrange_ = engine::TweenManager::Global().CreateSequence();
    float h = Config::CommodityHeight;
    for (GameObject* go : commodityList) {
        // A commodity in flight gets no slide but still adds its height below. If pieces 0.2 and
        // 0.3 high rest on a base of 0.015 and the lower one leaves, the upper slides from 0.215
        // to 0.015.
        if (!IsLanding(go)) rearrange_.Insert(0, SlideTo(go, h));
        h += CommodityHeightOf(go);
    }
}

engine::Tween PlayerManager::SlideTo(GameObject* go, float h) const {
    Transform* t = go->transform;
    return engine::TweenManager::Global()
        .To([t] { return t->LocalPosition().y; },
            [t](float y) {
                // Only y is written; x and z are read afresh at each step, so sideways changes
                // made meanwhile survive.
                Vector3 p = t->LocalPosition();
                t->SetLocalPosition({p.x, y, p.z});
            },
            h, 0.15f)
        .SetEase(engine::Ease::Linear)
        .SetLink(go->LifeToken());
}

// ---- Every physics step ----

void PlayerManager::FixedUpdate() {
    if (!touch) {
        StopBody();
        return;
    }
    switch (touch->downType) {
        case ConfigEnum::Move:
            if (tutorial && tutorial->ActiveSelf()) tutorial->SetActive(false);
            SetAnimation(true);
            Walk();
            break;
        case ConfigEnum::Up:
            SetAnimation(false);
            // A release lasts one physics step and then becomes the resting state.
            touch->downType = ConfigEnum::Default;
            StopBody();
            break;
        case ConfigEnum::Default:
            SetAnimation(false);
            StopBody();
            break;
        // A press that has not become a drag stops the body but sets no trigger, so the current
        // animation goes on.
        case ConfigEnum::Down:
            StopBody();
            break;
    }
}

void PlayerManager::SetAnimation(bool walking) {
    if (commodityList.empty() && customerList.empty()) {
        if (anim) anim->SetTrigger(walking ? "Walk" : "Idle");
        if (tray && tray->gameObject->ActiveSelf()) tray->gameObject->SetActive(false);
        return;
    }
    if (anim) anim->SetTrigger(walking ? "WalkHug" : "IdleHug");
    if (!commodityList.empty() && tray && !tray->gameObject->ActiveSelf())
        tray->gameObject->SetActive(true);
}

void PlayerManager::Walk() {
    float h = touch->Horizontal(), v = touch->Vertical();
    // A zero direction has no heading to turn to, so it must not reach LookRotation.
    if (!isCanMove || (h == 0 && v == 0)) {
        StopBody();
        return;
    }
    float dt = engine::Time::deltaTime;
    Quaternion look = Quaternion::LookRotation({h, 0, v}, Vector3::Up());
    // Turns a share of the way each step: at a step of 0.02 seconds the share is 0.2. The cap at 1
    // keeps a long step from turning past the target.
    transform->SetRotation(Quaternion::Nlerp(transform->Rotation(), look, std::min(10 * dt, 1.f)));
    // The move follows the facing just reached, not the stick, so the keeper walks a curve while
    // turning. How far the stick is pushed does not change the speed.
    Vector3 velocity = transform->TransformDirection(moveDirection) * moveSpeed;
    if (rigid && rigid->IsActiveAndEnabled())
        rigid->SetVelocity(velocity);
    else
        transform->SetPosition(transform->Position() + velocity * dt);
}

void PlayerManager::StopBody() {
    if (rigid && rigid->IsActiveAndEnabled()) rigid->SetVelocity(Vector3::Zero());
}

// ---- The stacks ----

float PlayerManager::CommodityHeightOf(const GameObject* go) const {
    const Commodity* c = go->GetComponent<Commodity>();
    GameManager* gm = GameManager::Instance();
    // Without a Commodity component or a GameManager the object counts as flat and raises nothing
    // above it.
    return c && gm ? gm->GetCommodityHeightForCommodityType(c->type) : 0;
}

float PlayerManager::GetCommodityHeight(GameObject* go) {
    AudioManager::TryPlaySound("Stack");
    float h = Config::CommodityHeight;
    // Summed before the push, so the new commodity does not count itself. On pieces 0.2 and 0.3
    // high with a base of 0.015 it lands at 0.515.
    for (const GameObject* below : commodityList) h += CommodityHeightOf(below);
    commodityList.push_back(go);
    return h;
}

float PlayerManager::GetCustomerHeight(GameObject* go) {
    AudioManager::TryPlaySound("Stack");
    GameManager* gm = GameManager::Instance();
    float each = gm ? gm->CustomerHeight() : 0;
    // Animals all count as equally tall, so the third one sits at the base height plus twice that
    // height.
    float h = Config::CustomerHeight + each * static_cast<float>(customerList.size());
    customerList.push_back(go);
    return h;
}

float PlayerManager::StackHeightOf(const GameObject* go) const {
    // An object that is not in the list gets the height of the whole stack.
    float h = Config::CommodityHeight;
    for (const GameObject* below : commodityList) {
        if (below == go) break;
        h += CommodityHeightOf(below);
    }
    return h;
}

void PlayerManager::BeginLanding(GameObject* go) {
    if (!IsLanding(go)) landing_.push_back(go);
}

void PlayerManager::EndLanding(GameObject* go) {
    if (!IsLanding(go)) return;  // handed over or cleared in the air
    ForgetLanding(go);
    float h = StackHeightOf(go);
    // If a commodity was aimed at 0.515 and a piece 0.2 high below it was handed over during the
    // flight, its place is now 0.315 and it slides down. The tolerance ignores rounding
    // differences.
    if (std::abs(go->transform->LocalPosition().y - h) > 1e-5f) SlideTo(go, h);
}

bool PlayerManager::IsLanding(const GameObject* go) const {
    return std::find(landing_.begin(), landing_.end(), go) != landing_.end();
}

void PlayerManager::ForgetLanding(const GameObject* go) {
    std::erase(landing_, go);
}

GameObject* PlayerManager::TopCustomer() const {
    return customerList.empty() ? nullptr : customerList.back();
}

bool PlayerManager::RemoveCustomer(GameObject* go) {
    auto it = std::find(customerList.begin(), customerList.end(), go);
    if (it == customerList.end()) return false;
    customerList.erase(it);
    return true;
}

void PlayerManager::DropAllCustomer() {
    CustomerLink& link = CustomerLink::Current();
    for (GameObject* animal : customerList) {
        StartRoutine(RestoreColliderLater(animal));
        // The loop is still walking customerList, so PutDown must not change it; the list is
        // emptied afterwards.
        link.PutDown(*animal);
    }
    customerList.clear();
}

engine::Routine PlayerManager::RestoreColliderLater(GameObject* animal) {
    // The token is taken before the wait because the bare pointer cannot tell afterwards whether
    // the animal was destroyed in those two seconds.
    std::weak_ptr<void> alive = animal->LifeToken();
    co_await engine::WaitForSeconds{2};
    if (!alive.expired()) CustomerLink::Current().RestoreCollider(*animal);
}

void PlayerManager::ClearCommodity() {
    for (GameObject* go : commodityList) {
        // Its flight or slide stays behind, so the pool hands out a still object.
        engine::TransformTweens::Kill(go->transform);
        ObjectPool::Instance().UnSpawn(go);
    }
    commodityList.clear();
    // A pooled object left in this list would still count as flying when carried again, and
    // re-stacking would skip it.
    landing_.clear();
    rearrange_.Kill();
    if (tray) tray->gameObject->SetActive(false);
}

// ---- The "+$" message ----

void PlayerManager::ShowGetMoneyMessage(int price) {
    // Coins collected while the message shows add up: 5 and then 10 reads "+$15". The total
    // restarts at zero only once the message has run to its end, 0.9 seconds after the last coin.
    getMoneyNum += price;
    if (!getMoneyText) return;
    getMoneyText->text = "+$" + std::to_string(getMoneyNum);
    getMoneyMessageSequence.Kill();
    Transform* label = getMoneyText->transform;
    // A killed pulse can leave the label partly enlarged, and the next one would then start from
    // and return to that size.
    label->SetLocalScale(Vector3::One());
    engine::TweenManager& tweens = engine::TweenManager::Global();
    engine::Text* text = getMoneyText;
    auto alpha = [text] { return text->Alpha(); };
    auto setAlpha = [text](float a) { text->SetAlpha(a); };
    getMoneyMessageSequence =
        tweens.CreateSequence()
            .Insert(0, tweens.To(alpha, setAlpha, 1, 0.1f).SetEase(engine::Ease::Linear))
            .Insert(0, engine::TransformTweens::Scale(label, 1.25f, 0.2f)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(2, engine::LoopType::Yoyo))
            .Insert(0.6f, tweens.To(alpha, setAlpha, 0, 0.3f))
            .SetEase(engine::Ease::Linear)
            .SetLink(text->gameObject->LifeToken())
            // The keeper kills the sequence when it goes, so `this` is alive here.
            .OnComplete([this] { getMoneyNum = 0; });
}
