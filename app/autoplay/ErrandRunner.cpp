/*
 * Carries out one errand from start to end: Begin fixes the target and the route, Step judges each
 * fresh look, and Steer moves the joystick in the frames between. Steer turns Walking into There
 * and notes the time in arrived_; Step measures patience from that moment and may send the keeper
 * out of the trigger, after which Steer walks it back in. A walking errand succeeds by what the
 * look shows, not by arrival, so it can end while the keeper is still on its way. Begin has to run
 * first, because the other two work from the phase, counts and target it resets.
 */
#include "app/autoplay/ErrandRunner.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/JoystickPilot.h"
#include "app/autoplay/ReachMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/customers/ServiceDeskControl.h"
#include "game/player/CommodityControl.h"
#include "game/presentation/UIManager.h"

using engine::Vector3;
using Kind = Errand::Kind;
using Sight = PlayerView::Sight;

namespace {

// Within this distance of a bed's or table's middle the keeper is at it and presses on.
constexpr float kAtBed = 2.0f;
constexpr float kAtTable = 2.0f;
// Standing by an animal: well inside its pick-up ring (radius 1.1, and the keeper's body).
constexpr float kByAnimal = 1.0f;
// For goals that are a point to stand on rather than a solid to press against: a bed's foot, a
// station, a price tag, a desk and the step-out point.
constexpr float kOnSpot = 0.35f;
// How far the keeper steps out of a trigger to walk into it again.
constexpr float kStepOut = 2.5f;
// Plans again at most this often for one errand before giving it up.
constexpr int kMaxReplans = 3;
// No errand takes longer than this, walking included.
constexpr double kLongestErrand = 25;
// The stand-still countdown, the payment's first wait and its 1.5 s, and a little more.
constexpr double kPaymentSeconds = 0.7 + 0.1 + 1.5 + 0.3;
// One commodity every 0.6 s at a station.
constexpr double kFillSeconds = 0.6;

// Distance over the ground; height is left out so that a raised goal doesn't look further away
// than the keeper has to walk.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Null once the look no longer lists the object. The result points into the look, so it must not
// be kept beyond it.
const PlayerView::Animal* FindAnimal(const Sight& s, const engine::GameObject* object) {
    for (const PlayerView::Animal& a : s.animals)
        if (a.object == object) return &a;
    return nullptr;
}
const PlayerView::Bed* FindBed(const Sight& s, const ResetControl* bed) {
    for (const PlayerView::Bed& b : s.beds)
        if (b.bed == bed) return &b;
    return nullptr;
}
const PlayerView::Plot* FindPlot(const Sight& s, const BuildControl* plot) {
    for (const PlayerView::Plot& p : s.plots)
        if (p.plot == plot) return &p;
    return nullptr;
}
int CountOf(const Sight& s, CommodityType type) {
    return static_cast<int>(std::count(s.tray.begin(), s.tray.end(), type));
}

// The persistent scene is searched second, so a button that lives outside the current scene is
// still found, while one in the current scene wins if both have the path.
engine::GameObject* FindButton(engine::Scene& scene, const std::string& path) {
    if (engine::GameObject* found = scene.Find(path)) return found;
    if (auto* manager = engine::SceneManager::Instance())
        return manager->PersistentScene().Find(path);
    return nullptr;
}

}  // namespace

void ErrandRunner::Begin(const Errand& errand, const Sight& sight, double now) {
    errand_ = errand;
    began_ = now;
    arrived_ = 0;
    replans_ = 0;
    steppedOut_ = false;
    phase_ = Phase::Walking;
    keeper_ = sight.keeper;
    // Both counts are baselines: Patience works out from the first how many items are still to
    // come, and Achieved recognises a seated animal by the carried number falling below the
    // second.
    typeAtStart_ = CountOf(sight, errand.type);
    animalsAtStart_ = sight.animalsCarried;
    if (errand_.kind == Kind::Seat && !errand_.bed) {
        // The nearest free bed of the shop of the animal on top.
        float best = 1e9f;
        // With no free bed the errand keeps a null bed, gets no walking target, and Pointless
        // fails it at the next Step.
        for (const PlayerView::Bed& b : sight.beds)
            if (b.open && !b.occupant && b.shop == sight.carriedShop &&
                Flat(b.pos, sight.keeper) < best) {
                best = Flat(b.pos, sight.keeper);
                errand_.bed = b.bed;
            }
    }
    // Must follow the choice of bed and the reset of steppedOut_, since TargetOf reads both.
    target_ = TargetOf(sight);
    if (target_.walks)
        Plan(sight.keeper, target_, now);
    else
        pilot_.Lift();
}

// Worked out anew from the look it is given, so a moving animal yields a moving goal. The target
// stays non-walking when the object is gone from the look or the errand needs no walk. A pushing
// target keeps the stick held towards its middle after arrival.
ErrandRunner::Target ErrandRunner::TargetOf(const Sight& s) const {
    Target t;
    switch (errand_.kind) {
        case Kind::PickUp:
            if (const PlayerView::Animal* a = FindAnimal(s, errand_.animal))
                t = {true, a->pos, kByAnimal, false};
            break;
        case Kind::Seat:
            if (const PlayerView::Bed* b = FindBed(s, errand_.bed))
                t = {true, b->pos, kAtBed, true};
            break;
        case Kind::Serve:
            if (const PlayerView::Bed* b = FindBed(s, errand_.bed)) {
                // At the foot first; pressing on against the bed if the bubble stays.
                t = steppedOut_ ? Target{true, b->pos, kAtBed, true}
                                : Target{true, b->foot, kOnSpot, false};
            }
            break;
        case Kind::Fetch:
            for (const PlayerView::Station& st : s.stations)
                if (st.station == errand_.station) t = {true, st.spot, kOnSpot, false};
            break;
        case Kind::Collect:
            for (const PlayerView::MoneyTable& table : s.tables)
                if (table.table == errand_.table) t = {true, table.pos, kAtTable, true};
            break;
        case Kind::Buy:
            if (const PlayerView::Plot* p = FindPlot(s, errand_.plot))
                t = {true, p->spot, kOnSpot, false};
            break;
        case Kind::OpenDesk:
            for (const PlayerView::Desk& d : s.desks)
                if (d.desk == errand_.desk) t = {true, d.spot, kOnSpot, false};
            break;
        case Kind::Hire:
        case Kind::Tap:
        case Kind::Stand:
            break;
    }
    return t;
}

void ErrandRunner::Plan(const Vector3& from, const Target& target, double now) {
    // Remembered so that Step can tell how far the real goal has since moved from the one this
    // route leads to.
    plannedGoal_ = target.goal;
    pilot_.Walk(map_.Path(from, target.goal), target.goal, now);
}

// Step asks this before Pointless, so an errand whose purpose is already met ends as Done even if
// it could no longer be carried out.
bool ErrandRunner::Achieved(const Sight& s) const {
    switch (errand_.kind) {
        case Kind::PickUp: {
            const PlayerView::Animal* a = FindAnimal(s, errand_.animal);
            return a && a->place == PlayerView::Place::Carried;
        }
        case Kind::Seat:
            return s.animalsCarried < animalsAtStart_;
        case Kind::Serve: {
            const PlayerView::Bed* b = FindBed(s, errand_.bed);
            // Also done when the tray has none left of what the patient asks for: waiting longer
            // at the bed would bring nothing.
            return !b || b->asks == CommodityType::NULL_ || CountOf(s, b->asks) == 0;
        }
        case Kind::Fetch:
            // Counts the whole tray, not what was added: with a count of 3 and one already held,
            // two more are enough.
            return CountOf(s, errand_.type) >= errand_.count;
        case Kind::Collect:
            for (const PlayerView::MoneyTable& t : s.tables)
                if (t.table == errand_.table) return t.coins == 0;
            // A table that the look no longer lists counts as collected.
            return true;
        case Kind::Buy: {
            const PlayerView::Plot* p = FindPlot(s, errand_.plot);
            return !p || !p->offered;
        }
        case Kind::OpenDesk:
            return s.hiringOpen;
        case Kind::Hire:
        case Kind::Tap:
        case Kind::Stand:
            return false;
    }
    return false;
}

bool ErrandRunner::Pointless(const Sight& s) const {
    switch (errand_.kind) {
        case Kind::PickUp: {
            const PlayerView::Animal* a = FindAnimal(s, errand_.animal);
            return !a || a->place != PlayerView::Place::Floor || a->shop < 0;
        }
        case Kind::Seat: {
            const PlayerView::Bed* b = FindBed(s, errand_.bed);
            return !b || !b->open || b->occupant || s.animalsCarried == 0;
        }
        case Kind::Serve:
            return s.tray.empty();
        case Kind::Buy: {
            const PlayerView::Plot* p = FindPlot(s, errand_.plot);
            return !p || (!p->offered && !p->built) || s.gold <= 0;
        }
        default:
            // The three kinds that never walk are excluded, or their missing target would make
            // them look pointless.
            return !TargetOf(s).walks && errand_.kind != Kind::Hire && errand_.kind != Kind::Tap &&
                   errand_.kind != Kind::Stand;
    }
}

double ErrandRunner::Patience() const {
    switch (errand_.kind) {
        case Kind::PickUp:
            return 1.3;
        case Kind::Seat:
            return 1.5;
        case Kind::Serve:
            return 1.0;
        case Kind::Fetch:
            // Grows with what is missing: a count of 4 with 1 held at the start gives 3 * 0.6 +
            // 1.2 = 3 seconds.
            return (errand_.count - typeAtStart_) * kFillSeconds + 1.2;
        case Kind::Collect:
            return 1.5;
        case Kind::Buy:
            return kPaymentSeconds;
        case Kind::OpenDesk:
            return 1.0;
        default:
            return 2.0;
    }
}

ErrandRunner::Status ErrandRunner::Step(const Sight& s, double now) {
    keeper_ = s.keeper;
    // Checked before anything else, so it bounds standing too: a Stand has to ask for less than
    // this limit to end as Done.
    if (now - began_ > kLongestErrand) {
        pilot_.Lift();
        return Status::Failed;
    }
    switch (errand_.kind) {
        case Kind::Stand:
            pilot_.Lift();
            return now - began_ >= errand_.seconds ? Status::Done : Status::Running;
        case Kind::Tap:
            pilot_.Lift();
            // A button that is missing or doesn't take the tap is tried again at each look until
            // two seconds have passed.
            if (Press(errand_.button) == Status::Done) return Status::Done;
            return now - began_ > 2.0 ? Status::Failed : Status::Running;
        case Kind::Hire:
            pilot_.Lift();
            if (ReadHiringDialog(s) == Status::Done) return Status::Done;
            return now - began_ > 2.0 ? Status::Failed : Status::Running;
        default:
            break;
    }
    if (Achieved(s)) {
        pilot_.Lift();
        return Status::Done;
    }
    if (Pointless(s)) {
        pilot_.Lift();
        return Status::Failed;
    }
    Target t = TargetOf(s);
    // Plans again only after a drift of more than one unit, so small movements don't restart the
    // walk and its progress checks. While stepping out, the goal differs on purpose and must not
    // be compared.
    if (phase_ == Phase::Walking && Flat(t.goal, plannedGoal_) > 1.0f) {
        target_ = t;
        Plan(s.keeper, target_, now);
    }
    if (phase_ == Phase::There && now - arrived_ > Patience()) {
        if (errand_.kind == Kind::Fetch || errand_.kind == Kind::Buy) {
            // What came has come: a short stack, or a price paid in part.
            pilot_.Lift();
            return Status::Done;
        }
        if (steppedOut_) {
            pilot_.Lift();
            return Status::Failed;
        }
        // Step out of the trigger (or off the bed) and come back once.
        steppedOut_ = true;
        Vector3 away = s.keeper - t.goal;
        away.y = 0;
        float length = std::hypot(away.x, away.z);
        // Lengthens the offset to 2.5: a keeper 0.5 to the right of the goal walks 2.5 further
        // right and ends 3 away. Standing exactly on the goal gives no direction, so it goes
        // towards -z instead of dividing by zero.
        away = length > 1e-3f ? away * (kStepOut / length) : Vector3{0, 0, -kStepOut};
        phase_ = Phase::SteppingOut;
        Plan(s.keeper, {true, s.keeper + away, kOnSpot, false}, now);
        target_ = {true, s.keeper + away, kOnSpot, false};
    }
    return Status::Running;
}

void ErrandRunner::Steer(double now) {
    if (!target_.walks) return;
    if (errand_.kind == Kind::Stand || errand_.kind == Kind::Tap || errand_.kind == Kind::Hire)
        return;
    Vector3 keeper = view_.KeeperPosition();
    if (phase_ == Phase::There) {
        // Aimed afresh at each call, because the keeper may slide along the solid while pressing.
        if (target_.push) pilot_.Hold(target_.goal - keeper);
        return;
    }
    JoystickPilot::Result r = pilot_.Steer(keeper, now, target_.radius, target_.push);
    if (r == JoystickPilot::Result::Arrived) {
        if (phase_ == Phase::SteppingOut) {
            // Patience starts over at the second arrival; steppedOut_ stays set, so running out
            // again fails the errand.
            phase_ = Phase::Walking;
            // Back in: the target as it is now.
            target_ = TargetOf(view_.Look());
            Plan(keeper, target_, now);
            return;
        }
        phase_ = Phase::There;
        arrived_ = now;
    } else if (r == JoystickPilot::Result::Stuck) {
        // Three stuck walks are planned again and the fourth counts as arrival. The count covers
        // the whole errand, stepping out included.
        if (++replans_ > kMaxReplans) {
            // Stands where it is; the errand's patience runs out from here.
            pilot_.Lift();
            phase_ = Phase::There;
            arrived_ = now;
            return;
        }
        Plan(keeper, target_, now);
    }
}

ErrandRunner::Status ErrandRunner::Press(const std::string& path) {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* button = FindButton(view_.Scene(), path);
    if (!events || !button) return Status::Failed;
    return events->Tap(*button) ? Status::Done : Status::Running;
}

ErrandRunner::Status ErrandRunner::ReadHiringDialog(const Sight& s) {
    UIManager* ui = UIManager::Instance();
    // Running rather than Failed, so Step asks again at the next look while the dialog is still
    // opening.
    if (!ui || !ui->serviceDesk || !s.hiringOpen || !errand_.desk) return Status::Running;
    const std::string dialog = ui->serviceDesk->Path();
    int shop = errand_.desk->id;
    std::string chosen;
    int chosenSlot = -1;
    int64_t chosenPrice = 0;
    for (int i = 0;; ++i) {
        const std::string slot = dialog + "/Slot" + std::to_string(i);
        engine::GameObject* hire = view_.Scene().Find(slot + "/Hire");
        engine::GameObject* hired = view_.Scene().Find(slot + "/Hired");
        // The rows are numbered without gaps from 0; the first one lacking either object ends the
        // list.
        if (!hire || !hired) break;
        bool isHired = hired->ActiveInHierarchy();
        int64_t price = PlayerView::ReadGold(view_.LabelAt(slot + "/Hire/Text"));
        if (onHiringSeen) onHiringSeen(shop, i, price, isHired);
        const auto* button = hire->GetComponent<engine::Button>();
        bool pressable =
            !isHired && hire->ActiveInHierarchy() && button && button->IsInteractable();
        // Without a given slot this keeps the cheapest so far: prices 300, 200, 250 choose row 1,
        // and a tie keeps the earlier row.
        const bool wanted =
            errand_.slot < 0 ? chosen.empty() || price < chosenPrice : errand_.slot == i;
        if (pressable && wanted) {
            chosen = slot + "/Hire";
            chosenSlot = i;
            chosenPrice = price;
        }
    }
    // The waiter meant may have been hired meanwhile: then there is nothing to press.
    if (errand_.count <= 0 || chosen.empty()) return Status::Done;
    const Status pressed = Press(chosen);
    // The row shows "Hired" from now on; the player knows it without looking again.
    if (pressed == Status::Done && onHiringSeen) onHiringSeen(shop, chosenSlot, chosenPrice, true);
    // Anything but Done makes Step read the whole dialog again at the next look, so onHiringSeen
    // can report the same row several times.
    return pressed;
}
