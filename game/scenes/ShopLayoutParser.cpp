/*
 * Turns the JSON of one shop into a layout::Shop, descending from the shop to its areas and from
 * those to their counters. Each level opens its own LayoutFieldReader with the field names it
 * accepts, and passes the path and the one shared error string down to the next. Every step
 * returns false on failure and the callers return at once, so a failed parse can leave the shop
 * partly filled and its contents should not be used. Whether ids and model names refer to real
 * entries is not looked at here; LayoutValidator does that on the finished layout.
 */
#include "game/scenes/ShopLayoutParser.h"

#include <nlohmann/json.hpp>

#include "game/scenes/LayoutFieldReader.h"

using layout::Vector3;
using Json = LayoutFieldReader::Json;

namespace {

// An absent key is valid and leaves the volume empty. The value is read into a local first, so a
// failed read also leaves it empty and not half filled.
bool OptionalVolume(LayoutFieldReader& r, std::string_view key,
                    std::optional<layout::Volume>& out) {
    out.reset();
    if (!r.Has(key)) return true;
    layout::Volume v;
    if (!r.Volume(key, v)) return false;
    out = v;
    return true;
}

// The fields every plot kind shares; the callers list them among their allowed fields.
bool ReadPlot(LayoutFieldReader& r, layout::Plot& plot) {
    // The number paired with each name is cast straight to PlotState, so the two must stay in
    // step: "Show" gives 2, which has to be the enum's value for a shown plot.
    int state = 0;
    if (!r.Enum("state", state, {{"NotShow", 0}, {"NeedGold", 1}, {"Show", 2}})) return false;
    plot.state = static_cast<layout::PlotState>(state);
    // The chain stops at the first field that fails, so no later read runs after it and the
    // remaining fields keep their earlier values.
    return r.NonNegative("price", plot.price) && r.NonNegative("index", plot.index) &&
           r.Point("position", plot.position) && r.OptionalYaw(plot.yaw) &&
           r.Volume("trigger", plot.trigger) && OptionalVolume(r, "collider", plot.collider);
}

// The fields of ReadPlot, for the allowed-field lists of the plot kinds.
#define LAYOUT_PLOT_FIELDS "state", "price", "index", "position", "yaw", "trigger", "collider"

// Decor may be left out, which gives an empty list; clearing first makes that hold even for a
// vector that already had entries.
bool ReadDecorList(LayoutFieldReader& r, std::string& error, std::vector<layout::Decor>& out) {
    out.clear();
    if (!r.Has("decor")) return true;
    return r.List("decor", [&](const Json& value, const std::string& path) {
        LayoutFieldReader d(value, path, error, {"model", "position", "yaw", "collider"});
        layout::Decor decor;
        if (!d.String("model", decor.model) || !d.Point("position", decor.position) ||
            !d.OptionalYaw(decor.yaw) || !OptionalVolume(d, "collider", decor.collider))
            return false;
        out.push_back(std::move(decor));
        return true;
    });
}

bool ReadCounter(const Json& value, const std::string& path, std::string& error,
                 layout::Counter& c) {
    // The macro expands to seven names, so a counter accepts eleven fields in all. A field newly
    // read in ReadPlot must also join the macro, or the plot kinds would not list it as allowed.
    LayoutFieldReader r(value, path, error, {"id", LAYOUT_PLOT_FIELDS, "seat", "stand", "exit"});
    return r.NonNegative("id", c.id) && ReadPlot(r, c.plot) && r.Vector("seat", c.seat) &&
           r.Point("stand", c.stand) && r.Point("exit", c.exit);
}

bool ReadArea(const Json& value, const std::string& path, std::string& error, layout::Area& a) {
    LayoutFieldReader r(
        value, path, error,
        {"id", LAYOUT_PLOT_FIELDS, "bounds", "floorColour", "nextAreas", "counters", "decor"});
    if (!r.Int("id", a.id) || !ReadPlot(r, a.plot) || !r.Rect("bounds", a.bounds) ||
        !r.Colour("floorColour", a.floorColour))
        return false;
    if (r.Has("nextAreas") && !r.Ints("nextAreas", a.nextAreas)) return false;
    // Counters are appended without clearing the vector first. That is right because ReadEntries
    // hands in a newly made Area for each entry.
    if (r.Has("counters") && !r.List("counters", [&](const Json& v, const std::string& p) {
            layout::Counter c;
            if (!ReadCounter(v, p, error, c)) return false;
            a.counters.push_back(std::move(c));
            return true;
        }))
        return false;
    return ReadDecorList(r, error, a.decor);
}

bool ReadStation(const Json& value, const std::string& path, std::string& error,
                 layout::Station& s) {
    LayoutFieldReader r(value, path, error,
                        {"commodity", "model", "position", "yaw", "collider", "trigger", "display",
                         "ring", "pickPoint"});
    int commodity = 0;
    // These numbers start at 1 and are later cast to CommodityType when the stations are wired, so
    // layout::Commodity and CommodityType must both agree with them.
    if (!r.Enum("commodity", commodity,
                {{"PILL", 1}, {"POTION", 2}, {"BATH", 3}, {"TAKEABATH", 4}}))
        return false;
    s.commodity = static_cast<layout::Commodity>(commodity);
    return r.String("model", s.model) && r.Point("position", s.position) && r.OptionalYaw(s.yaw) &&
           r.Volume("collider", s.collider) && r.Volume("trigger", s.trigger) &&
           r.Vector("display", s.display) && r.Vector("ring", s.ring) &&
           r.Point("pickPoint", s.pickPoint);
}

bool ReadMoneyTable(const Json& value, const std::string& path, std::string& error,
                    layout::MoneyTable& t) {
    LayoutFieldReader r(value, path, error,
                        {"model", "position", "yaw", "collider", "money", "temporary", "slots"});
    return r.String("model", t.model) && r.Point("position", t.position) && r.OptionalYaw(t.yaw) &&
           r.Volume("collider", t.collider) && r.Vector("money", t.money) &&
           r.Vector("temporary", t.temporary) && r.Vectors("slots", t.slots);
}

bool ReadServiceDesk(const Json& value, const std::string& path, std::string& error,
                     layout::ServiceDesk& d) {
    LayoutFieldReader r(value, path, error, {"model", "position", "yaw", "collider", "trigger"});
    return r.String("model", d.model) && r.Point("position", d.position) && r.OptionalYaw(d.yaw) &&
           r.Volume("collider", d.collider) && r.Volume("trigger", d.trigger);
}

bool ReadWaitingSpot(const Json& value, const std::string& path, std::string& error,
                     layout::WaitingSpot& w) {
    LayoutFieldReader r(value, path, error, {"position", "seat"});
    if (!r.Point("position", w.position)) return false;
    // A spot without a seat is complete as it is, and w.seat stays as the caller made it. With
    // one, the assignment waits for a successful read.
    if (!r.Has("seat")) return true;
    Vector3 seat;
    if (!r.Vector("seat", seat)) return false;
    w.seat = seat;
    return true;
}

// The number of waiters read for the first shop also sets how many hire slots the HUD is built
// with.
bool ReadWaiter(const Json& value, const std::string& path, std::string& error,
                layout::WaiterSlot& w) {
    LayoutFieldReader r(value, path, error, {"id", "price", "home", "yaw"});
    return r.NonNegative("id", w.id) && r.NonNegative("price", w.price) &&
           r.Point("home", w.home) && r.OptionalYaw(w.yaw);
}

// Reads a list whose entries all go through `read` into `out`.
template <class T, class Read>
bool ReadEntries(LayoutFieldReader& r, std::string_view key, std::string& error,
                 std::vector<T>& out, Read read) {
    // Each entry starts from a fresh T and is stored only once its reader succeeds, so a failing
    // entry never reaches the list. Unlike decor, the key is not tested with Has first.
    out.clear();
    return r.List(key, [&](const Json& value, const std::string& path) {
        T entry;
        if (!read(value, path, error, entry)) return false;
        out.push_back(std::move(entry));
        return true;
    });
}

}  // namespace

bool ShopLayoutParser::Parse(const Json& value, const std::string& path, std::string& error,
                             layout::Shop& shop) {
    LayoutFieldReader r(
        value, path, error,
        {"shopType", "id", LAYOUT_PLOT_FIELDS, "bounds", "counterModel", "waiterModel",
         "spawnPoints", "waitingSpots", "till", "moneyTable", "serviceDesk", "stations", "waiters",
         "hangOutSpots", "decor", "areas", "offers"});
    int kind = 0;
    // As with the plot state, the paired number is cast directly to the enum, so "Bathe" relies on
    // ShopKind having 1 for it.
    if (!r.Enum("shopType", kind, {{"Hospital", 0}, {"Bathe", 1}})) return false;
    shop.shopType = static_cast<layout::ShopKind>(kind);
    if (!r.Int("id", shop.id) || !ReadPlot(r, shop.plot) || !r.Rect("bounds", shop.bounds) ||
        !r.String("counterModel", shop.counterModel) ||
        !r.String("waiterModel", shop.waiterModel) || !r.Points("spawnPoints", shop.spawnPoints))
        return false;
    if (!ReadEntries(r, "waitingSpots", error, shop.waitingSpots, ReadWaitingSpot) ||
        !r.Point("till", shop.till))
        return false;
    // The callbacks receive only the value and its path, so they capture the error string and
    // write directly into the shop's own members.
    if (!r.Object("moneyTable",
                  [&](const Json& v, const std::string& p) {
                      return ReadMoneyTable(v, p, error, shop.moneyTable);
                  }) ||
        !r.Object("serviceDesk", [&](const Json& v, const std::string& p) {
            return ReadServiceDesk(v, p, error, shop.serviceDesk);
        }))
        return false;
    // Offers are the one optional list here that is not cleared when absent: shop.offers then
    // keeps what it held, so callers should pass a new Shop.
    return ReadEntries(r, "stations", error, shop.stations, ReadStation) &&
           ReadEntries(r, "waiters", error, shop.waiters, ReadWaiter) &&
           r.Points("hangOutSpots", shop.hangOutSpots) && ReadDecorList(r, error, shop.decor) &&
           ReadEntries(r, "areas", error, shop.areas, ReadArea) &&
           (!r.Has("offers") || r.Ints("offers", shop.offers));
}

#undef LAYOUT_PLOT_FIELDS
