/*
 * Runs one pooled customer as a state machine: Update advances the walking states on arrival,
 * while pick-up, seating and hand-over calls make the changes in between. G resets a spawned
 * object and chooses its need and waiting spot. Once there it joins the shop's queue, which it
 * leaves only in ReceiveTheGoods, not when it is carried. That call starts the Face routine, which
 * sends it to the till; arriving there drops the coins and turns it toward its spawn point, where
 * it is unspawned.
 */
#include "game/customers/Customer.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/core/Config.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/ShopState.h"
#include "game/customers/ClaimingWaiter.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/Shop.h"
#include "game/customers/Wait.h"
#include "game/engagement/RunningEvents.h"
#include "game/expansion/ShopControl.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kWalkSpeed = 5;
constexpr float kFastWalkSpeed = 9;  // while the speed-up event runs
constexpr float kGetUpDelay = 0.5f;
constexpr float kStreamerSeconds = 2;  // how long the celebration effect plays

}  // namespace

// A child or component that isn't found leaves its pointer null, so the methods below test these
// pointers before use.
void Customer::Awake() {
    ai = gameObject->GetComponent<engine::NavMeshAgent>();
    aiPath = ai;
    capsuleCollider = gameObject->GetComponent<engine::Collider>();
    if (Transform* mode = transform->Find("Mode"))
        anim = mode->gameObject->GetComponent<engine::Animator>();
    canvas = transform->Find("Canvas");
    if (Transform* p = transform->Find("Canvas/Progress"))
        progress = p->gameObject->GetComponent<engine::Image>();
    need = transform->Find("Need");
    if (Transform* f = transform->Find("Mode/Mesh/Face01"))
        face = f->gameObject->GetComponent<engine::MeshRenderer>();
}

// Both tweens are built paused and with auto-kill off, so that they can be restarted for each new
// pick-up or need.
void Customer::Start() {
    engine::TweenManager& tweens = engine::TweenManager::Global();
    // Completing this fill is the pick-up itself: it calls CreateCommodity. The callbacks capture
    // this, so the tween is linked to the object's life token.
    fill_ = tweens
                .Value(0, 1, Config::CommodityCounterTime,
                       [this](float v) {
                           if (progress) progress->fillAmount = v;
                       })
                .SetEase(engine::Ease::Linear)
                .SetAutoKill(false)
                .SetLink(gameObject->LifeToken())
                .OnComplete([this] { CreateCommodity(); })
                .Pause();
    if (need && need->ChildCount() > 0) {
        pulse_ = engine::TransformTweens::Scale(need->GetChild(0), Vector3{1.1f, 1.1f, 1.1f}, 1.5f)
                     .SetEase(engine::Ease::OutBack)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetAutoKill(false)
                     .Pause();
    }
}

float Customer::NavigationSpeed() const {
    return RunningEvents::SpeedUp() ? kFastWalkSpeed : kWalkSpeed;
}

bool Customer::Arrived() const {
    // Reaching the destination means no search is pending and the rest of the path fits the
    // stopping distance, which is all reaching the end of a path adds when there is one.
    return ai && ai->ReachedDestination();
}

void Customer::Update() {
    if (!ai) return;
    // Set every frame, so a speed-up event that starts or ends during a walk takes effect at once.
    ai->speed = NavigationSpeed();
    if (!Arrived()) return;
    ai->SetStopped(true);
    switch (states) {
        case CustomerStates::GoWaiting:
            Change(shopType == ShopType::Bathe ? Vector3{0, 130, 0} : Vector3{0, 90, 0});
            AddToQueue();
            states = CustomerStates::WaitingHug;
            break;
        // No AddToQueue here: being picked up didn't take the customer out of the queue, so it
        // still has its place.
        case CustomerStates::ReturnWaiting:
            Change({0, 130, 0});
            states = CustomerStates::WaitingHug;
            break;
        // The spawn point becomes the destination before the state changes. While its path search
        // is pending Arrived is false, so Leave doesn't run while the customer is still at the
        // till.
        case CustomerStates::GoMoney: {
            if (parent) ai->SetDestination(parent->transform->Position());
            ai->SetStopped(false);
            states = CustomerStates::Leave;
            if (ShopState* shop = ShopState::Of(index))
                CreateFlyMoney(shop->UnitPrice(), shop->moneyContent, shop->contentMoney);
            break;
        }
        case CustomerStates::Leave:
            ObjectPool::Instance().UnSpawn(gameObject);
            break;
        default:
            break;
    }
}

void Customer::LateUpdate() {
    // The progress ring and the need bubble always face the camera.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Quaternion rotation = camera->transform->Rotation();
    // The canvas is turned first, because the bubble may copy its turn below.
    if (canvas) canvasFacing_.Set(*canvas, rotation);
    if (!need) return;
    if (canvas && need->Parent() == canvas->Parent())
        engine::WorldRotationSetter::SetLike(*need, *canvas);  // the same parent, the same turn
    else
        needFacing_.Set(*need, rotation);
}

// With a seat, the customer snaps onto it and sits. A zero sitPos means no seat: it stays where it
// stopped and takes one of two standing animations at random. A seat exactly at the world origin
// would therefore count as none.
void Customer::Change(const Vector3& angles) {
    if (!(sitPos == Vector3::Zero())) {
        transform->SetPosition(sitPos);
        transform->SetLocalEulerAngles(angles);
        SetAnimation(kSit);
        return;
    }
    SetAnimation(engine::Random::Range(0, 2) == 0 ? kStand : kLookAround);
}

void Customer::AddToQueue() {
    if (ShopState* shop = ShopState::Of(index)) shop->Enqueue(gameObject);
}

void Customer::TakeFromQueue() {
    if (ShopState* shop = ShopState::Of(index)) shop->Dequeue(gameObject);
}

// The value is remembered even without an animator, so Animation() still reports the last one
// requested.
void Customer::SetAnimation(int value) {
    animation_ = value;
    if (anim && anim->Controller()) anim->SetInteger("animation", value);
}

// ---- Arrival ----

void Customer::G() {
    states = CustomerStates::GoWaiting;
    // A pooled object still carries the flags of its last visit; with served_ left true,
    // ReceiveTheGoods would return at once.
    served_ = false;
    servedBy_ = nullptr;
    SetAnimation(kWalk);

    // The customer must already be parented under its spawn point when G runs, and the spawn
    // point's own parent must carry the ShopControl.
    Transform* spawnPoint = transform->Parent();
    ShopControl* shop = spawnPoint && spawnPoint->Parent()
                            ? spawnPoint->Parent()->gameObject->GetComponent<ShopControl>()
                            : nullptr;
    if (shop) {
        shopType = shop->GetShopType();
    } else {
        engine::Log::Once("customer outside a shop " + gameObject->Name(), engine::LogLevel::Error,
                          "error: customer \"%s\" was spawned outside a shop",
                          gameObject->Name().c_str());
    }
    index = static_cast<int32_t>(shopType);

    GameManager* gm = GameManager::Instance();
    int draw = engine::Random::Range(0, 2);
    // _Materials is ordered PILL, BATH, POTION, TAKEABATH.
    int material = 0;
    // The Hospital uses needs 0 and 1, the Bathe shop 2 and 3. The material order differs from the
    // need order: a Hospital draw of 1 gives need 1 but material 2, a Bathe draw of 0 gives need 2
    // but material 1.
    if (shopType == ShopType::Hospital) {
        commodityIndex = draw;
        material = draw == 0 ? 0 : 2;
    } else {
        commodityIndex = 2 + draw;
        material = draw == 0 ? 1 : 3;
    }
    if (face && gm && static_cast<size_t>(material) < gm->_Materials.size())
        face->SetColor(gm->_Materials[material]);

    // Wait chooses s and sitPos, so it has to run before the destination is read from s.
    if (ShopState* state = ShopState::Of(index)) Wait(state->customerPos, state->customerSitPos);
    if (GameObject* effect = eff[commodityIndex]) effect->SetActive(true);

    if (ai && s) {
        ai->SetDestination(s->Position());
        ai->SetStopped(false);
    }
    // Kept because carrying changes the transform's parent; PutDown, Face and the walk home all
    // need the original spawn point.
    parent = spawnPoint ? spawnPoint->gameObject : nullptr;
}

// Takes the first free spot among 0 to 2 and marks it. With spots 0 and 1 taken, the customer gets
// spot 2; with all three taken, it goes to spot 3, which is never marked and gives no seat, so
// several customers can share it.
void Customer::Wait(const std::vector<::Wait*>& spots, const std::vector<Transform*>& seats) {
    sitPos = Vector3::Zero();
    for (int i = 0; i < kOverflowSpot && i < static_cast<int>(spots.size()); ++i) {
        ::Wait* spot = spots[i];
        if (!spot || spot->state != WaitStates::No) continue;
        spot->state = WaitStates::Yes;
        s = spot->transform;
        if (i < static_cast<int>(seats.size()) && seats[i]) sitPos = seats[i]->Position();
        return;
    }
    if (static_cast<int>(spots.size()) <= kOverflowSpot || !spots[kOverflowSpot]) {
        // With s null, G sets no destination.
        s = nullptr;
        engine::Log::Once("no overflow waiting spot", engine::LogLevel::Error,
                          "error: the shop has no overflow waiting spot");
        return;
    }
    ::Wait* overflow = spots[kOverflowSpot];
    s = overflow->transform;
    // The offset has opposite signs on x and z: a = 0.3 and b = 0.2 give (-0.3, 0, 0.2) or (0.3,
    // 0, -0.2). G reads the spot's position only after this call.
    int side = engine::Random::Range(0, 2);
    float a = engine::Random::Range(0.1f, 0.5f);
    float b = engine::Random::Range(0.1f, 0.5f);
    overflow->Jitter(side == 1 ? Vector3{-a, 0, b} : Vector3{a, 0, -b});
}

// ---- Pick-up by the keeper ----

void Customer::OnTriggerEnter(GameObject& other) {
    if (other.tag == "Player" && states == CustomerStates::WaitingHug) ShowProgress(true);
}

void Customer::OnTriggerExit(GameObject& other) {
    if (other.tag == "Player") HideProgress();
}

void Customer::ShowProgress(bool show) {
    if (progress) progress->fillAmount = 0;
    if (canvas) canvas->gameObject->SetActive(show);
    fill_.Restart();
}

// ShowProgress restarts the fill even when hiding, so the pause must follow it; otherwise the
// hidden fill would run to its end and pick the customer up.
void Customer::HideProgress() {
    ShowProgress(false);
    fill_.Pause();
}

// Runs when the fill completes.
void Customer::CreateCommodity() {
    PlayerManager* keeper = PlayerManager::Instance();
    if (!keeper) return;
    if (!keeper->commodityList.empty()) keeper->ClearCommodity();
    states = CustomerStates::Hug;
    // The agent moves this same transform, so it is switched off before the customer is attached
    // to the keeper.
    if (aiPath) aiPath->SetEnabled(false);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    HideProgress();
    float height = keeper->GetCustomerHeight(gameObject);
    transform->SetParent(keeper->Content(), false);
    transform->SetLocalPosition({0, height, 0});
    transform->SetLocalEulerAngles({0, 90, 0});
    SetAnimation(kCarried);
    ReleaseWaiter();
}

// The flag is cleared before the waiter is told, so a nested call returns at once. The waiter
// pointer stays set and has meaning only while isWaiter is Yes.
void Customer::ReleaseWaiter() {
    if (isWaiter != IsWaiter::Yes) return;
    isWaiter = IsWaiter::No;
    if (waiter) waiter->GiveUpCustomer();
}

void Customer::PutDown() {
    if (aiPath) aiPath->SetEnabled(true);
    states = CustomerStates::ReturnWaiting;
    // Reparenting keeps the world position, so the carried height remains until y is set to 0: (2,
    // 1.5, 4) becomes (2, 0, 4).
    transform->SetParent(parent ? parent->transform : nullptr, true);
    Vector3 p = transform->Position();
    transform->SetPosition({p.x, 0, p.z});
    SetAnimation(kWalk);
    // Toward its unchanged destination, its waiting spot.
    if (ai) ai->SetStopped(false);
}

// The waiter's counterpart of CreateCommodity. It doesn't call ReleaseWaiter, so the claim
// survives the pick-up.
void Customer::AiCreateCommodity(Transform* node) {
    states = CustomerStates::Hug;
    if (aiPath) aiPath->SetEnabled(false);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    HideProgress();
    transform->SetParent(node, false);
    transform->SetLocalPosition({0, 0.01f, 0});
    transform->SetLocalEulerAngles({0, 90, 0});
    SetAnimation(kCarried);
}

// ---- Seated and served ----

void Customer::ShowNeed() {
    // The pose depends on the shop; the Hospital reuses the carried animation for a seated
    // customer.
    if (shopType == ShopType::Bathe) {
        transform->SetLocalEulerAngles({90, 90, 90});
        SetAnimation(kSit);
    } else {
        transform->SetLocalEulerAngles({0, 180, 0});
        SetAnimation(kCarried);
    }
    states = CustomerStates::WaitingGoods;
    GameManager* gm = GameManager::Instance();
    if (commodityType && gm && static_cast<size_t>(commodityIndex) < gm->commodityIcons.size())
        commodityType->sprite = gm->commodityIcons[commodityIndex];
    if (need) need->gameObject->SetActive(true);
    pulse_.Restart();
}

void Customer::ReceiveTheGoods(Transform* exitNode, const ClaimingWaiter* by) {
    // Served once per visit: a second hand-over would bring a second replacement and a second
    // payment.
    if (served_) return;
    served_ = true;
    // Recorded before Face publishes CustomerServed, whose receivers may ask ServedBy.
    servedBy_ = by;
    GameManager* gm = GameManager::Instance();
    // _materials is indexed by shop id, unlike _Materials in G, which is indexed by need.
    if (face && gm && static_cast<size_t>(index) < gm->_materials.size())
        face->SetColor(gm->_materials[index]);
    if (GameObject* effect = eff[commodityIndex]) effect->SetActive(false);
    pulse_.Pause();
    if (need) need->gameObject->SetActive(false);
    Shop::CreateReplacementCustomer(shopType);
    TakeFromQueue();
    // The replacement and the queue change happen at once; only getting up waits for the routine.
    StartRoutine(Face(exitNode));
}

engine::Routine Customer::Face(Transform* exitNode) {
    co_await engine::WaitForSeconds{kGetUpDelay};
    AudioManager::TryPlaySound("LotCoin");

    GameManager* gm = GameManager::Instance();
    // Read before the reparenting below, while the customer still hangs under its seat node.
    Transform* seatOwner =
        transform->Parent() ? transform->Parent()->Parent() : nullptr;  // the bed or pot
    if (gm && gm->streamer && seatOwner) {
        Transform* streamer = ObjectPool::Instance().Spawn("streamer", gm->streamer, {}, nullptr);
        streamer->SetPosition(seatOwner->Position());
        // The effect has played after about two seconds: back to its pool, or the pool would
        // grow by one object for every served customer.
        GameObject* effect = streamer->gameObject;
        engine::TweenManager::Global()
            .DelayedCall(kStreamerSeconds, [effect] { ObjectPool::Instance().UnSpawn(effect); })
            .SetLink(effect->LifeToken());
    }
    SetAnimation(kWalk);
    // Published before the customer leaves its seat node, so receivers still find it under its bed
    // or pot.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(CustomerServed{shopType, gameObject});

    if (parent) transform->SetParent(parent->transform, true);
    // Moved to the exit node before the agent is enabled, so that the walk starts there and not
    // from the seat.
    if (exitNode) transform->SetPosition(exitNode->Position());
    if (aiPath) aiPath->SetEnabled(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (ai) ai->SetStopped(false);
    s = nullptr;
    // Cleared without calling GiveUpCustomer; a later ReleaseWaiter then does nothing.
    isWaiter = IsWaiter::No;
    ShopState* shop = ShopState::Of(index);
    if (ai && shop && shop->till) ai->SetDestination(shop->till->Position());
    // During the delay the state is still WaitingGoods, for which Update has no case; from here
    // the next arrival counts as reaching the till.
    states = CustomerStates::GoMoney;
}

void Customer::CreateFlyMoney(int unitPrice, Transform* moneyNode, Transform* slotNode) {
    MoneyDrop::Drop(unitPrice, moneyNode, slotNode);
}
