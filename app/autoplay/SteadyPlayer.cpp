#include "app/autoplay/SteadyPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/ReachMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/customers/ServiceDeskControl.h"
#include "game/customers/Table.h"
#include "game/engagement/EventManager.h"
#include "game/expansion/BuildControl.h"
#include "game/player/CommodityControl.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/UIManager.h"

using engine::Vector3;
using Kind = Errand::Kind;
using Sight = PlayerView::Sight;

namespace {

// A failed errand's target is left alone this long.
constexpr double kRestSeconds = 6;
// The coins of one served customer; fewer on a table are not worth the walk yet.
constexpr int kCoinsWorthAWalk = 4;
// A player knows what a coin of each shop is worth from seeing the "+$" of earlier ones.
constexpr int kCoinValue[2] = {3, 5};
// Standing still when there is nothing to do, before looking again.
constexpr double kIdleSeconds = 0.5;
// What a steady player reckons each kind of purchase worth, per gold of its price: a waiter
// works by itself from the moment it is hired, so it beats a plot of up to twice its price.
constexpr double kPlotWorth = 1;
constexpr double kWaiterWorth = 2;
// A waiter with no bed to see to is worth little yet.
constexpr double kIdleWaiterWorth = 0.5;
// A dialog shrinks away in half a second; a second press meanwhile would start it again.
constexpr double kDialogClosing = 0.7;
// A dialog that opened by itself is read this long before it is closed, in glances.
constexpr double kReadSeconds = 1.5;
constexpr double kGlance = 0.3;
// The simulated ad's screen.
constexpr const char* kAdScreen = "AdScreen/Panel";

// Presses a dialog's close button and waits until it has gone.
void Close(const engine::Transform* dialog, std::vector<Errand>& job) {
    if (!dialog) return;
    job.push_back(Errand::Tapping(dialog->Path() + "/Close"));
    job.push_back(Errand::Standing(kDialogClosing));
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

int CountOf(const std::vector<CommodityType>& tray, CommodityType type) {
    return static_cast<int>(std::count(tray.begin(), tray.end(), type));
}

bool FreeBed(const PlayerView::Bed& b) {
    return b.open && !b.occupant;
}

// The animals of `shop` waiting to be picked up: standing or sitting still in its queue.
std::vector<const PlayerView::Animal*> Waiting(const Sight& s, int shop) {
    std::vector<const PlayerView::Animal*> out;
    for (const PlayerView::Animal& a : s.animals)
        if (a.place == PlayerView::Place::Floor && a.shop == shop && !a.walking && !a.asking)
            out.push_back(&a);
    return out;
}

int ShopOpen(const Sight& s, int shop) {
    for (const PlayerView::Station& st : s.stations)
        if (st.shop == shop && st.open) return true;
    return false;
}

}  // namespace

bool SteadyPlayer::Resting(const void* target, double now) const {
    auto it = resting_.find(target);
    return it != resting_.end() && it->second > now;
}

void SteadyPlayer::Failed(const Errand& e, double now) {
    const void* target = e.animal  ? static_cast<const void*>(e.animal)
                         : e.bed   ? static_cast<const void*>(e.bed)
                         : e.plot  ? static_cast<const void*>(e.plot)
                         : e.table ? static_cast<const void*>(e.table)
                                   : static_cast<const void*>(e.station);
    if (target) resting_[target] = now + kRestSeconds;
    if (e.kind == Kind::Tap) taps_.Failed(e.button, now);
}

void SteadyPlayer::SawHiring(int shop, int slot, int64_t price, bool hired) {
    if (shop < 0 || shop > 1 || slot < 0) return;
    auto& slots = waiters_[shop];
    if (static_cast<size_t>(slot) >= slots.size()) slots.resize(slot + 1);
    slots[slot] = {price, hired};
}

std::vector<Errand> SteadyPlayer::Next(const Sight& s,
                                       const std::vector<ScreenButtons::Seen>& buttons,
                                       double now) {
    // A rewarded ad covers everything while it plays: the player waits for its end, and its
    // close button is one of the HUD's taps.
    const bool ad = std::any_of(buttons.begin(), buttons.end(),
                                [](const auto& b) { return b.path.rfind(kAdScreen, 0) == 0; });
    // The engagement features' buttons first: some of them lie on the dialogs they open, and
    // while a dialog (or the ad) shows only its own can be pressed.
    const std::vector<std::string> on = ad ? std::vector<std::string>{kAdScreen} : s.dialogs;
    std::vector<ScreenButtons::Seen> pressable;
    for (const ScreenButtons::Seen& b : buttons)
        if (on.empty() || std::any_of(on.begin(), on.end(), [&](const std::string& d) {
                return b.path.rfind(d + "/", 0) == 0;
            }))
            pressable.push_back(b);
    if (auto job = taps_.Due(pressable, now); !job.empty()) return job;
    if (ad) return {Errand::Standing(kGlance)};
    // A dialog left open covers the joystick: close it first, once it has been read (it may
    // hold a button the player presses once it has grown in).
    if (!s.anyDialog)
        dialogSince_ = -1;
    else if (dialogSince_ < 0)
        dialogSince_ = now;
    if (s.anyDialog && now - dialogSince_ < kReadSeconds) return {Errand::Standing(kGlance)};
    if (s.anyDialog) {
        if (UIManager* ui = UIManager::Instance())
            for (const engine::Transform* root :
                 {ui->serviceDesk, ui->mission, ui->sign, ui->blindBox, ui->blindBoxResult})
                if (UIManager::IsShown(root)) {
                    std::vector<Errand> job;
                    Close(root, job);
                    return job;
                }
        if (EventManager* events = EventManager::instance)
            if (events->eventWindow && UIManager::IsShown(events->eventWindow->transform)) {
                std::vector<Errand> job;
                Close(events->eventWindow->transform, job);
                return job;
            }
        return {Errand::Standing(kIdleSeconds)};
    }
    if (s.animalsCarried > 0) return SeatCarried(s);
    if (auto job = ServeTray(s, now); !job.empty()) return job;
    // The player saves for the thing on offer worth the most per gold: bought once the gold in
    // hand pays for it, else the gold lying on the tables is collected when it makes up the price.
    const std::vector<Goal> goals = Goals(s, now);
    if (const Goal* next = Best(goals)) {
        if (next->price <= s.gold) return next->job;
        if (auto job = CollectFor(s, next->price); !job.empty()) return job;
        // Saving for it, the player still picks up the gold once it would pay for something
        // cheaper: what is in hand is what it reckons with.
        int64_t cheapest = next->price;
        for (const Goal& g : goals) cheapest = std::min(cheapest, g.price);
        if (auto job = CollectFor(s, cheapest); !job.empty()) return job;
    }
    // A service desk newly open: a look at its waiters' prices, before the work goes on.
    if (auto job = LookAtHiring(s); !job.empty()) return job;
    if (auto job = Work(s, now); !job.empty()) return job;
    if (auto job = CollectAny(s); !job.empty()) return job;
    return {Errand::Standing(kIdleSeconds)};
}

std::vector<Errand> SteadyPlayer::SeatCarried(const Sight& s) const {
    for (const PlayerView::Bed& b : s.beds)
        if (FreeBed(b) && b.shop == s.carriedShop) {
            Errand e;
            e.kind = Kind::Seat;  // the runner picks the nearest free bed
            return {e};
        }
    // No bed for them: put them all down; they walk back to the queue.
    PlayerManager* keeper = PlayerManager::Instance();
    if (keeper && keeper->dropBtn)
        return {Errand::Tapping(keeper->dropBtn->transform->Path()), Errand::Standing(0.5)};
    return {Errand::Standing(kIdleSeconds)};
}

std::vector<Errand> SteadyPlayer::ServeTray(const Sight& s, double now) const {
    if (s.tray.empty()) return {};
    // Every bed whose patient asks for something on the tray, nearest first from bed to bed.
    std::vector<const PlayerView::Bed*> beds;
    std::vector<CommodityType> tray = s.tray;
    for (const PlayerView::Bed& b : s.beds) {
        if (b.asks == CommodityType::NULL_ || Resting(b.bed, now)) continue;
        auto it = std::find(tray.begin(), tray.end(), b.asks);
        if (it == tray.end()) continue;
        tray.erase(it);
        beds.push_back(&b);
    }
    std::vector<Errand> job;
    Vector3 from = s.keeper;
    while (!beds.empty()) {
        auto nearest = std::min_element(beds.begin(), beds.end(), [&](auto* a, auto* b) {
            return Flat(a->foot, from) < Flat(b->foot, from);
        });
        Errand e;
        e.kind = Kind::Serve;
        e.bed = (*nearest)->bed;
        job.push_back(e);
        from = (*nearest)->foot;
        beds.erase(nearest);
    }
    return job;
}

std::vector<SteadyPlayer::Goal> SteadyPlayer::Goals(const Sight& s, double now) const {
    std::vector<Goal> goals;
    // Every plot on offer that the keeper can walk onto.
    for (const PlayerView::Plot& p : s.plots) {
        if (!p.offered || Resting(p.plot, now) || !map_.CanBuy(p, s.keeper)) continue;
        Errand e;
        e.kind = Kind::Buy;
        e.plot = p.plot;
        goals.push_back({p.price, kPlotWorth, {e}});
    }
    // Every waiter not yet hired whose price the player has seen on its shop's hiring dialog.
    for (const PlayerView::Desk& d : s.desks) {
        if (!d.open || d.shop < 0 || d.shop > 1) continue;
        // Another waiter is worth its full value once the shop has two open beds for every
        // waiter it would then have; before that the keeper sees to the beds alone.
        int beds = 0, hired = 0;
        for (const PlayerView::Bed& b : s.beds) beds += b.open && b.shop == d.shop;
        for (const Waiter& w : waiters_[d.shop]) hired += w.hired;
        const double worth = beds >= 2 * (hired + 1) ? kWaiterWorth : kIdleWaiterWorth;
        for (size_t slot = 0; slot < waiters_[d.shop].size(); ++slot) {
            const Waiter& w = waiters_[d.shop][slot];
            if (w.hired) continue;
            Errand open, hire;
            open.kind = Kind::OpenDesk;
            open.desk = d.desk;
            hire.kind = Kind::Hire;
            hire.desk = d.desk;
            hire.count = 1;
            hire.slot = static_cast<int>(slot);
            std::vector<Errand> job{open, hire};
            if (UIManager* ui = UIManager::Instance()) Close(ui->serviceDesk, job);
            goals.push_back({w.price, worth, std::move(job)});
        }
    }
    return goals;
}

const SteadyPlayer::Goal* SteadyPlayer::Best(const std::vector<Goal>& goals) {
    const Goal* best = nullptr;
    // Worth per gold; on a tie the cheaper.
    auto score = [](const Goal& g) { return g.worth / std::max<double>(1, g.price); };
    for (const Goal& g : goals)
        if (!best || score(g) > score(*best) || (score(g) == score(*best) && g.price < best->price))
            best = &g;
    return best;
}

std::vector<Errand> SteadyPlayer::CollectFor(const Sight& s, int64_t price) const {
    if (price <= s.gold) return {};
    int64_t lying = 0;
    for (const PlayerView::MoneyTable& t : s.tables)
        if (t.open) lying += static_cast<int64_t>(t.coins) * kCoinValue[t.shop];
    if (s.gold + lying < price) return {};
    std::vector<Errand> job;
    for (const PlayerView::MoneyTable& t : s.tables)
        if (t.open && t.coins > 0) {
            Errand e;
            e.kind = Kind::Collect;
            e.table = t.table;
            job.push_back(e);
        }
    if (job.size() > 1 && Flat(s.tables[1].pos, s.keeper) < Flat(s.tables[0].pos, s.keeper))
        std::swap(job[0], job[1]);
    return job;
}

std::vector<Errand> SteadyPlayer::Work(const Sight& s, double now) const {
    struct Shop {
        int id;
        int pickUps;  // waiting animals that free beds can take
        int asking;
    };
    std::vector<Shop> shops;
    for (int id : {0, 1}) {
        if (!ShopOpen(s, id)) continue;
        int waiting = 0;
        for (const PlayerView::Animal* a : Waiting(s, id)) waiting += !Resting(a->object, now);
        int free = 0, asking = 0;
        for (const PlayerView::Bed& b : s.beds) {
            if (b.shop != id) continue;
            free += FreeBed(b);
            asking += b.asks != CommodityType::NULL_;
        }
        shops.push_back({id, std::min(waiting, free), asking});
    }
    // The shop with more to do; on a tie the one the keeper is in (the Hospital lies at x < 0).
    int here = s.keeper.x < 0 ? 0 : 1;
    std::sort(shops.begin(), shops.end(), [here](const Shop& a, const Shop& b) {
        int wa = a.pickUps + a.asking, wb = b.pickUps + b.asking;
        if (wa != wb) return wa > wb;
        return (a.id == here) > (b.id == here);
    });
    for (const Shop& shop : shops) {
        // Animals to beds first, so they ask too; then everything the lying ones ask, at once.
        if (shop.pickUps > 0) return PickUpAndSeat(s, shop.id, shop.pickUps, now);
        if (shop.asking > 0)
            if (auto job = FetchAndServe(s, shop.id, now); !job.empty()) return job;
    }
    return {};
}

std::vector<Errand> SteadyPlayer::PickUpAndSeat(const Sight& s, int shop, int count,
                                                double now) const {
    std::vector<const PlayerView::Animal*> waiting = Waiting(s, shop);
    std::erase_if(waiting, [&](const PlayerView::Animal* a) { return Resting(a->object, now); });
    std::vector<Errand> job;
    Vector3 from = s.keeper;
    for (int i = 0; i < count && !waiting.empty(); ++i) {
        auto nearest = std::min_element(waiting.begin(), waiting.end(), [&](auto* a, auto* b) {
            return Flat(a->pos, from) < Flat(b->pos, from);
        });
        Errand e;
        e.kind = Kind::PickUp;
        e.animal = (*nearest)->object;
        job.push_back(e);
        from = (*nearest)->pos;
        waiting.erase(nearest);
    }
    size_t picked = job.size();
    for (size_t i = 0; i < picked; ++i) {
        Errand e;
        e.kind = Kind::Seat;
        job.push_back(e);
    }
    return job;
}

std::vector<Errand> SteadyPlayer::FetchAndServe(const Sight& s, int shop, double now) const {
    // What the lying patients ask for, less what the tray holds already.
    std::map<CommodityType, int> wanted;
    for (const PlayerView::Bed& b : s.beds)
        if (b.shop == shop && b.asks != CommodityType::NULL_ && !Resting(b.bed, now))
            ++wanted[b.asks];
    std::vector<Errand> job;
    Vector3 from = s.keeper;
    std::vector<const PlayerView::Station*> stations;
    for (const PlayerView::Station& st : s.stations)
        if (st.open && wanted.count(st.type) && !Resting(st.station, now)) stations.push_back(&st);
    while (!stations.empty()) {
        auto nearest = std::min_element(stations.begin(), stations.end(), [&](auto* a, auto* b) {
            return Flat(a->spot, from) < Flat(b->spot, from);
        });
        const PlayerView::Station& st = **nearest;
        int have = CountOf(s.tray, st.type);
        int need = wanted[st.type];
        if (need > have) {
            Errand e;
            e.kind = Kind::Fetch;
            e.station = st.station;
            e.type = st.type;
            e.count = need;  // of this commodity on the tray in all
            job.push_back(e);
        }
        from = st.spot;
        stations.erase(nearest);
    }
    // The serving is planned once the tray is full: ServeTray, on the next decision.
    return job;
}

std::vector<Errand> SteadyPlayer::CollectAny(const Sight& s) const {
    const PlayerView::MoneyTable* best = nullptr;
    for (const PlayerView::MoneyTable& t : s.tables)
        if (t.open && t.coins >= kCoinsWorthAWalk && (!best || t.coins > best->coins)) best = &t;
    if (!best) return {};
    Errand e;
    e.kind = Kind::Collect;
    e.table = best->table;
    return {e};
}

std::vector<Errand> SteadyPlayer::LookAtHiring(const Sight& s) const {
    for (const PlayerView::Desk& d : s.desks) {
        if (!d.open || d.shop < 0 || d.shop > 1 || !waiters_[d.shop].empty()) continue;
        Errand open, look;
        open.kind = Kind::OpenDesk;
        open.desk = d.desk;
        look.kind = Kind::Hire;
        look.desk = d.desk;
        look.count = 0;  // only reads the prices
        std::vector<Errand> job{open, look};
        if (UIManager* ui = UIManager::Instance()) Close(ui->serviceDesk, job);
        return job;
    }
    return {};
}
