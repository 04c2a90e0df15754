/*
 * Turns the scene into the snapshot the autoplay decides on. Open runs first: it stores the scene
 * and the keeper, which the other reading methods use unchecked, and lists the fixed furniture
 * with its spots and shops. Look then copies those lists and fills in what changes, such as open
 * flags, occupants, coins and prices, while See reads one animal from its marks and its place in
 * the transform tree. The customer list is shared between looks and gathered again only now and
 * then.
 */
#include "app/autoplay/PlayerView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GoldNum.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/customers/ServiceDeskControl.h"
#include "game/customers/Table.h"
#include "game/customers/Waiter.h"
#include "game/engagement/EventManager.h"
#include "game/expansion/BuildControl.h"
#include "game/expansion/KeeperReach.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UIManager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A new customer object joins the pools now and then; looking for them every few seconds is
// soon enough.
constexpr int kLooksPerRefresh = 40;
// How far before a bed's foot the keeper stands to hand over: within reach of that bed only.
constexpr float kFootGap = 0.8f;

// The first trigger in component order, or null. A disabled one is returned too, so whoever needs
// a live trigger checks that itself, as Look does for the desks.
const engine::Collider* TriggerOf(const GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* collider = dynamic_cast<const engine::Collider*>(c.get());
            collider && collider->isTrigger)
            return collider;
    return nullptr;
}

const engine::Collider* SolidOf(const GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* collider = dynamic_cast<const engine::Collider*>(c.get());
            collider && !collider->isTrigger)
            return collider;
    return nullptr;
}

// The footprint's centre stands in for the transform's position where there is a collider, since
// an object's origin need not lie in the middle of its shape.
Vector3 Middle(const engine::Collider* collider, const Vector3& fallback) {
    return collider ? KeeperReach::Footprint(*collider).center : fallback;
}

// The shop a need belongs to: pills and potions the Hospital's, baths the Bathe shop's.
int ShopOfNeed(CommodityType need) {
    // Every type but the two named falls to shop 1, NULL_ included, so See asks only once it has
    // found a mark and otherwise leaves the shop at -1.
    return need == CommodityType::PILL || need == CommodityType::POTION ? 0 : 1;
}

bool Shown(const Transform* t) {
    return t && t->gameObject->ActiveInHierarchy();
}

}  // namespace

bool PlayerView::Open(engine::Scene& scene) {
    scene_ = &scene;
    keeper_ = PlayerManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!keeper_ || !gm) return false;
    // The searches here pass true to take in inactive furniture as well: a bed or station may open
    // later, and Look only refreshes the entries listed now. The lists are appended to, so a
    // second call would enter everything twice.
    for (ResetControl* bed : scene.FindObjectsOfType<ResetControl>(true)) {
        Bed b;
        b.bed = bed;
        b.shop = bed->gameObject->tag == "Pot" ? 1 : 0;
        const engine::Collider* solid = SolidOf(*bed->gameObject);
        b.pos = Middle(solid, bed->transform->Position());
        float halfDepth = solid ? KeeperReach::Footprint(*solid).sizeZ / 2 : 1;
        Vector3 forward = bed->transform->TransformDirection({0, 0, 1});
        // The foot lies against the bed's forward direction, half its depth plus the gap from the
        // middle. With forward (0, 0, 1), the middle at z = 4 and a depth of 2, that is 4 - (1 +
        // 0.8) = 2.2.
        b.foot = b.pos - forward * (halfDepth + kFootGap);
        beds_.push_back(b);
    }
    for (CommodityControl* station : scene.FindObjectsOfType<CommodityControl>(true))
        stations_.push_back(
            {station, Middle(TriggerOf(*station->gameObject), station->transform->Position()),
             station->CommodityType(), ShopOfNeed(station->CommodityType())});
    for (Table* table : scene.FindObjectsOfType<Table>(true)) {
        // A table belongs to the shop whose moneyContent is the very same object as its content;
        // without a match it counts as shop 0.
        int shop = 0;
        for (int i = 0; i < 2; ++i)
            if (gm->shops[i].moneyContent == table->content) shop = i;
        tables_.push_back(
            {table, Middle(SolidOf(*table->gameObject), table->transform->Position()), shop});
    }
    for (BuildControl* plot : scene.FindObjectsOfType<BuildControl>(true)) {
        Plot p;
        p.plot = plot;
        p.trigger = plot->trigger;
        p.name = plot->transform->Path();
        p.spot = Middle(plot->trigger, plot->transform->Position());
        plots_.push_back(p);
    }
    for (ServiceDeskControl* desk : scene.FindObjectsOfType<ServiceDeskControl>(true)) {
        const engine::Collider* trigger = TriggerOf(*desk->gameObject);
        desks_.push_back({desk, trigger, Middle(trigger, desk->transform->Position()), desk->id});
    }
    RefreshAnimals();
    return true;
}

// Inactive customers are kept in the list too, so one that is switched on later is seen at the
// next look without a new search.
void PlayerView::RefreshAnimals() {
    customers_ = scene_->FindObjectsOfType<Customer>(true);
    looksSinceRefresh_ = 0;
}

Vector3 PlayerView::KeeperPosition() const {
    return keeper_->transform->Position();
}

PlayerView::Animal PlayerView::See(const Customer& c) const {
    Animal a;
    a.object = c.gameObject;
    a.pos = c.transform->Position();
    // The mark at index i stands for the commodity numbered i + 1, so index 0 gives type 1. If
    // several show, the last one wins; if none does, need stays NULL_ and shop -1.
    for (size_t i = 0; i < c.eff.size(); ++i)
        if (c.eff[i] && c.eff[i]->ActiveInHierarchy()) {
            a.need = static_cast<CommodityType>(i + 1);
            a.shop = ShopOfNeed(a.need);
        }
    a.walking = c.Animation() == Customer::kWalk;
    a.asking = Shown(c.need);
    const Transform* parent = c.transform->Parent();
    if (parent == keeper_->content) {
        a.place = Place::Carried;
    } else if (parent && parent->Parent() &&
               parent->Parent()->gameObject->GetComponent<ResetControl>()) {
        a.place = Place::OnBed;
    } else {
        // A waiter may hold the animal at any depth, so the whole chain of parents is searched.
        // With no match, or no parent at all, the place stays Floor.
        for (const Transform* up = parent; up; up = up->Parent())
            if (up->gameObject->GetComponent<Waiter>()) a.place = Place::WithWaiter;
    }
    return a;
}

PlayerView::Sight PlayerView::Look() {
    // Counts up before comparing, so the 40th look after a refresh gathers the customers again,
    // before any of them is read.
    if (++looksSinceRefresh_ >= kLooksPerRefresh) RefreshAnimals();
    Sight s;
    s.keeper = KeeperPosition();
    if (UIManager* ui = UIManager::Instance()) {
        s.gold = ReadGold(ui->GoldCounterText());
        s.hiringOpen = UIManager::IsShown(ui->serviceDesk);
        // The full path is kept because SteadyPlayer matches it as a prefix of the button paths,
        // to tell which buttons lie on an open dialog.
        for (const Transform* root :
             {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult})
            if (UIManager::IsShown(root)) s.dialogs.push_back(root->Path());
    }
    if (EventManager* events = EventManager::instance)
        if (events->eventWindow && UIManager::IsShown(events->eventWindow->transform))
            s.dialogs.push_back(events->eventWindow->transform->Path());
    if (SettingManager* settings = SettingManager::Instance())
        for (const GameObject* root : {settings->set, settings->selectLanguage})
            if (root && UIManager::IsShown(root->transform))
                s.dialogs.push_back(root->transform->Path());
    s.anyDialog = !s.dialogs.empty();
    for (const GameObject* go : keeper_->commodityList) {
        const Commodity* c = go->GetComponent<Commodity>();
        // An item without a Commodity still takes a place as NULL_, so the tray keeps its length
        // and order.
        s.tray.push_back(c ? c->type : CommodityType::NULL_);
    }
    for (const Customer* c : customers_) {
        if (!c->gameObject->ActiveInHierarchy()) continue;
        s.animals.push_back(See(*c));
        const Animal& a = s.animals.back();
        if (a.place == Place::Carried) ++s.animalsCarried;
    }
    // Only the top animal decides the shop; it stays -1 when nothing is carried or the top one
    // shows no mark.
    if (GameObject* top = keeper_->TopCustomer())
        if (const Customer* c = top->GetComponent<Customer>()) s.carriedShop = See(*c).shop;

    // The stored entries hold only what is fixed. Working on a copy lets each look start from the
    // defaults, so a bed that has emptied keeps no old occupant or request.
    s.beds = beds_;
    for (Bed& b : s.beds) {
        b.open = b.bed->gameObject->ActiveInHierarchy();
        const Transform* seat =
            b.bed->transform->ChildCount() ? b.bed->transform->GetChild(0) : nullptr;
        b.occupant = seat && seat->ChildCount() ? seat->GetChild(0)->gameObject : nullptr;
        // The request counts only while the bubble shows; a patient with a mark but no bubble
        // leaves asks at NULL_, and nobody fetches goods for it yet.
        if (b.occupant)
            if (const Customer* c = b.occupant->GetComponent<Customer>(); c && Shown(c->need))
                b.asks = See(*c).need;
    }
    s.stations = stations_;
    for (Station& st : s.stations) st.open = st.station->gameObject->ActiveInHierarchy();
    s.tables = tables_;
    for (MoneyTable& t : s.tables) {
        t.open = t.table->gameObject->ActiveInHierarchy();
        t.coins = t.table->content ? t.table->content->ChildCount() : 0;
    }
    s.plots = plots_;
    for (Plot& p : s.plots) {
        p.offered = Shown(p.plot->canvas);
        p.built = Shown(p.plot->mode);
        // The tag's text is read only while the tag shows; otherwise the price is 0, so offered
        // has to be checked before the price is used.
        p.price = p.offered && p.plot->goldText ? ReadGold(p.plot->goldText->text) : 0;
    }
    s.desks = desks_;
    // Unlike the beds and tables, a desk is open by its trigger, which must be enabled as well as
    // active.
    for (Desk& d : s.desks) d.open = d.trigger && d.trigger->IsActiveAndEnabled();
    return s;
}

std::vector<ScreenButtons::Seen> PlayerView::Buttons() const {
    return ScreenButtons::OnScreen(*scene_);
}

// An unknown path and an object without a Text both give an empty string, the same as a label that
// is blank.
std::string PlayerView::LabelAt(const std::string& path) const {
    GameObject* object = scene_->Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

int64_t PlayerView::ReadGold(const std::string& text) {
    GoldNum amount(text);
    // The unit's number is the power of 1000: a value of 1.23 with unit number 1 gives 1230, less
    // a step of 5, so 1225 is returned. Unit N has no step and is taken as written.
    double value = amount.goldValue * std::pow(1000.0, static_cast<int>(amount.goldUnit));
    // The label rounds to two decimals: it may stand for up to half a step less.
    double step = amount.goldUnit == GoldUnit::N
                      ? 0
                      : 0.005 * std::pow(1000.0, static_cast<int>(amount.goldUnit));
    return static_cast<int64_t>(std::floor(value - step));
}
