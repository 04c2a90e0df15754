/*
 * Sets up a playable clinic in a temporary folder and drives it with a scripted keeper. The
 * constructor opens the stores, resets the global state, loads the scene and runs one frame of
 * zero time, then keeps pointers to the keeper, beds and tables. Script() acts on those before a
 * frame runs. The bed vectors are parallel: one index gives a bed, its shop and its service timer.
 * A failed set-up is reported through Ok() and Error(), not by an exception.
 */
#include "tests/support/ClinicSession.h"

#include <stdlib.h>

#include <system_error>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Shop.h"
#include "game/engagement/SignInManager.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LayoutNames.h"

namespace testsupport {

namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kStayAtTable = 1.5f;  // long enough for the touch and the coins to leave
const char* const kTables[] = {"Hospital/Mode/MoneyTable", "Bathe/Mode/MoneyTable"};

// Climbs to the root object, whose name decides the shop. The result is compared with a customer's
// index when beds are filled.
int ShopOf(const engine::Transform* node) {
    while (node->Parent()) node = node->Parent();
    return node->gameObject->Name() == "Bathe" ? 1 : 0;
}

// Keeps the keeper's height and clears its velocity, so that earlier motion does not carry it off
// the new spot.
void PutKeeper(engine::Transform* keeper, const engine::Vector3& at) {
    keeper->SetPosition({at.x, keeper->Position().y, at.z});
    if (auto* body = keeper->gameObject->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({});
        body->SyncToTransform();
    }
}

}  // namespace

ClinicSession::Options ClinicSession::Fresh() {
    Options options;
    options.everyPlotBought = false;
    options.serve = false;
    options.collect = false;
    options.waitersHired = false;
    return options;
}

ClinicSession::Options ClinicSession::Serving() {
    return Options{};
}

// Switching off serve also stops the crowd top-up, whatever crowd is set to.
ClinicSession::Options ClinicSession::Staffed() {
    Options options;
    options.serve = false;
    return options;
}

void ClinicSession::StoreEveryPlotBought(bool waitersHired) {
    engine::SaveStore& save = engine::Storage::Save();
    save.SetBoolArray("Shop", {true, true});
    save.SetIntArray("AreaOne", std::vector<int32_t>(5, 2));
    save.SetIntArray("AreaTwo", std::vector<int32_t>(5, 2));
    save.SetIntArray("CounterOne", std::vector<int32_t>(6, 2));
    save.SetIntArray("CounterTwo", std::vector<int32_t>(6, 2));
    save.SetBoolArray("WaiterOne", {waitersHired, waitersHired});
    save.SetBoolArray("WaiterTwo", {waitersHired, waitersHired});
}

// Check Ok() before using the session: an early return leaves the scene pointers null, and
// Frame(), Play() and Customers() use them unchecked.
ClinicSession::ClinicSession(const Options& options) : options_(options) {
    std::string pattern = std::filesystem::temp_directory_path() / "critter-session-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error_ = "no temporary folder for the session";
        return;
    }
    // Set only after the folder exists, so the destructor removes nothing but a folder made here.
    dir_ = pattern;
    engine::Storage::Open(dir_);
    if (options_.everyPlotBought) StoreEveryPlotBought(options_.waitersHired);
    // Time, random numbers, pools and tweens are global and outlive a session; they are reset
    // before the scene is built so that an earlier one cannot affect it.
    engine::Time::Reset();
    engine::Random::InitState(options_.seed);
    ObjectPool::Instance().Clear();
    engine::TweenManager::Global().Clear();
    // Play as a returning player sees it: the day's sign-in panel, which covers the clinic at a
    // first start, stays closed.
    SignInManager::openAtStart = false;

    scenes_ = std::make_unique<engine::SceneManager>();
    std::string error;
    if (!GameScenes::Register(*scenes_, GameScenes::FindAssetsDirectory("/proc/self/exe"), error) ||
        !scenes_->LoadScene("Main")) {
        error_ = "the Main scene did not load: " + error;
        return;
    }
    scenes_->Frame(0);
    scene_ = scenes_->ActiveScene();
    if (PlayerManager* keeper = PlayerManager::Instance()) {
        keeper_ = keeper->transform;
        home_ = keeper_->Position();
    }
    // Collected once: a bed that appears later is not served by the script.
    for (ResetControl* bed : scene_->FindObjectsOfType<ResetControl>()) {
        beds_.push_back(bed);
        bedShop_.push_back(ShopOf(bed->transform));
    }
    seatedFor_.assign(beds_.size(), 0.f);
    for (const char* path : kTables)
        if (engine::GameObject* table = scene_->Find(path)) tables_.push_back(table->transform);
    if (!keeper_) error_ = "the clinic has no keeper";
    // Collect() alternates between table indexes 0 and 1, so both must exist. A session that
    // neither serves nor collects may lack them.
    if ((options_.serve || options_.collect) && (tables_.size() != 2 || beds_.empty()))
        error_ = "the clinic has " + std::to_string(beds_.size()) + " open beds and " +
                 std::to_string(tables_.size()) + " money tables";
}

ClinicSession::~ClinicSession() {
    scenes_.reset();  // the scene goes before the stores it writes to
    engine::TweenManager::Global().Clear();
    ObjectPool::Instance().Clear();
    engine::Storage::Close();
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void ClinicSession::Frame() {
    scenes_->Frame(kFrame);
}

// A part of a frame is played as a whole one: 0.02 s runs two frames.
void ClinicSession::Play(float seconds) {
    // Not through Frame(), so that a profile of Frame() sees only the frames measured.
    for (float t = 0; t < seconds; t += kFrame) {
        Script();
        scenes_->Frame(kFrame);
    }
}

void ClinicSession::Script() {
    if (!Ok()) return;
    if (options_.serve) {
        // Serving comes first, so customers added by the top-up are considered for a bed on the
        // next call at the earliest.
        ServeBeds();
        TopUpCrowd();
    }
    if (options_.collect) Collect();
}

int ClinicSession::Customers() const {
    return static_cast<int>(scene_->FindObjectsOfType<Customer>().size());
}

// Goes over each bed once: an occupied one advances its timer, a free one takes the first waiting
// customer of its shop. The customer list is not trimmed, so only the change of a customer's state
// away from WaitingHug keeps it from being given a second bed.
void ClinicSession::ServeBeds() {
    std::vector<Customer*> customers = scene_->FindObjectsOfType<Customer>();
    engine::Transform* hands = PlayerManager::Instance()->Content();
    for (size_t i = 0; i < beds_.size(); ++i) {
        ResetControl* bed = beds_[i];
        engine::Transform* seat = bed->transform->GetChild(0);
        if (bed->resetStates == ReseStates::Someone) {
            Customer* seated = seat->ChildCount() > 0
                                   ? seat->GetChild(0)->gameObject->GetComponent<Customer>()
                                   : nullptr;
            // Skipped frames leave the timer as it is; only frames in which the script could serve
            // this customer add to it. At the default 4 s that is about 240 frames.
            if (!seated || bed->commodityType == CommodityType::NULL_ ||
                seated->isWaiter == IsWaiter::Yes)
                continue;
            if ((seatedFor_[i] += kFrame) < options_.serviceSeconds) continue;
            seatedFor_[i] = 0;
            bed->commodityType = CommodityType::NULL_;
            bed->resetStates = ReseStates::NoOne;
            seated->ReceiveTheGoods(bed->Parent());
            ++served_;
            // The freed bed is not refilled in this pass.
            continue;
        }
        seatedFor_[i] = 0;
        if (!bed->IsFree()) continue;  // a waiter is bringing its customer
        for (Customer* c : customers) {
            if (c->states != CustomerStates::WaitingHug || c->index != bedShop_[i] ||
                c->isWaiter == IsWaiter::Yes)
                continue;
            c->AiCreateCommodity(hands);
            bed->Drop(c->gameObject);
            break;
        }
    }
}

void ClinicSession::TopUpCrowd() {
    if (options_.crowd <= 0) return;
    // The shortfall is measured once, before any are made. With a crowd of 12 and 9 in play, three
    // are created for alternating shops, and the next call carries on with the other shop.
    for (int missing = options_.crowd - Customers(); missing > 0; --missing) {
        Shop::CreateReplacementCustomer(nextCrowdShop_ == 0 ? ShopType::Hospital : ShopType::Bathe);
        nextCrowdShop_ ^= 1;
    }
}

// One timer, restarted on each arrival at a table, measures both the stay and the wait. By default
// the keeper reaches a table at 10 s, goes home at 11.5 s and reaches the other at 20 s. If
// collectSeconds is shorter than the stay, it moves from table to table without going home.
void ClinicSession::Collect() {
    sinceCollect_ += kFrame;
    if (atTable_ && sinceCollect_ >= kStayAtTable) {
        PutKeeper(keeper_, home_);
        atTable_ = false;
    }
    if (sinceCollect_ < options_.collectSeconds) return;
    sinceCollect_ = 0;
    PutKeeper(keeper_, tables_[nextTable_]->Position());
    nextTable_ ^= 1;
    atTable_ = true;
    ++collections_;
}

// The sum mixes blocks with pooled objects, so only a difference between two marks has meaning.
std::size_t ClinicSession::PoolGrowthMark() {
    std::size_t n = engine::BlockPool::HeapBlocks();
    for (const std::string& name : ObjectPool::Instance().Names())
        n += ObjectPool::Instance().PoolSize(name);
    return n;
}

}  // namespace testsupport
