/*
 * Checks a parsed layout for the rules that span several entries: names that must resolve,
 * positions that must lie on a floor or inside a shop, ids and indexes that must be unique and fit
 * the save arrays, and start states that must agree. Validate runs the groups of checks in a fixed
 * order over one layout and one error text. Each check returns false as soon as Fail has recorded
 * a problem, and that false travels straight up to Validate. Later groups index lists without
 * testing them again, because earlier groups have already checked their sizes and ids, so the
 * order matters.
 */
#include "game/scenes/LayoutValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/math/Quaternion.h"
#include "game/scenes/LayoutNames.h"

using layout::Vector3;

namespace {

// Prints at most two decimals and drops trailing zeros: 2.50 becomes "2.5" and 3.00 becomes "3".
// The decimal point stops the loop, so 100.00 becomes "100" and not "1". A tiny negative value
// such as -0.001 prints as "-0.00", shrinks to "-0" and is returned as "0".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Built by appending: GCC 12 warns falsely about a literal + std::string here.
std::string Where(const Vector3& p) {
    // Only x and z are shown, since the checks that use this text work on the floor plan: (1.5, 0,
    // -2) reads "(1.5, -2)".
    std::string s(1, '(');
    s.append(Num(p.x)).append(", ").append(Num(p.z)).append(1, ')');
    return s;
}
std::string Quoted(const std::string& text) {
    std::string s(1, '"');
    s.append(text).append(1, '"');
    return s;
}
// The path helpers nest this one to spell an entry as it is found in the file: shop 1, area 2,
// counter 0 gives "shops[1].areas[2].counters[0]".
std::string Index(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

std::string Entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

std::string ShopPath(std::size_t s) {
    return Index("shops", s);
}
std::string AreaPath(std::size_t s, std::size_t a) {
    return Index(ShopPath(s) + ".areas", a);
}
std::string CounterPath(std::size_t s, std::size_t a, std::size_t c) {
    return Index(AreaPath(s, a) + ".counters", c);
}

const char* StateName(layout::PlotState s) {
    switch (s) {
        case layout::PlotState::NotShow:
            return "NotShow";
        case layout::PlotState::NeedGold:
            return "NeedGold";
        case layout::PlotState::Show:
            return "Show";
    }
    return "?";
}

// A local offset of something placed at `position` turned by `yaw`, in world coordinates.
Vector3 ToWorld(const Vector3& position, float yaw, const Vector3& local) {
    // The offset is turned first and moved second. With position (4, 0, 0), yaw 180 and local (1,
    // 0, 0), the turned offset is (-1, 0, 0) and the result (3, 0, 0).
    return position + engine::Quaternion::Euler(0, yaw, 0) * local;
}

// The height of the top of a model above its origin.
float ModelTop(const layout::Model& m) {
    // Starting from 0 means a model with no parts, or with all of them below its origin, has a top
    // of 0.
    float top = 0;
    for (const layout::Part& p : m.parts) {
        bool turned = p.rotation != Vector3::Zero();
        // An unturned part reaches half its height above its offset: offset 0.1 and height 0.2
        // give 0.2. For a turned part the rotation is not worked out; half of its longest side
        // stands in as an estimate, so a size of (0.2, 0.6, 0.2) counts as 0.3.
        float half = turned ? std::max({p.size.x, p.size.y, p.size.z}) / 2 : p.size.y / 2;
        top = std::max(top, p.offset.y + half);
    }
    return top;
}

bool ShopOwns(layout::ShopKind shop, layout::Commodity c) {
    // Pill and Potion belong to the Hospital and every other commodity to the other shop.
    // Comparing the two answers covers both directions: a Bath in the Bathe compares false with
    // false and is accepted.
    bool hospital = c == layout::Commodity::Pill || c == layout::Commodity::Potion;
    return hospital == (shop == layout::ShopKind::Hospital);
}

}  // namespace

bool LayoutValidator::Validate(const layout::Layout& layout, std::string& error) {
    LayoutValidator v(layout, error);
    // The && chain stops at the first group that fails. CheckShops has to come before
    // CheckAcrossShops, which reads shops[0] and shops[1] directly, and before CheckSave, which
    // relies on shop and area ids being in range.
    return v.CheckWorld() && v.CheckModels() && v.CheckCharacters() && v.CheckShops() &&
           v.CheckAcrossShops() && v.CheckSave() && v.CheckRest();
}

bool LayoutValidator::Fail(const std::string& path, const std::string& message) {
    // Only the first problem is kept, so a later call cannot replace it. The result is false in
    // either case, which lets a check write "return Fail(...)" or put the call after ||.
    if (error_.empty()) error_ = path + ": " + message;
    return false;
}

bool LayoutValidator::OnFloor(const Vector3& p, const std::string& path, const char* what) {
    // One floor containing the point is enough, so floors may adjoin or overlap. Height is
    // ignored, and a layout without floors rejects each point.
    for (const layout::Floor& f : layout_.world.floors)
        if (f.rect.Contains(p.x, p.z)) return true;
    return Fail(path, (what ? std::string(what) + " at " : std::string()) + Where(p) +
                          " is not on the floor");
}

bool LayoutValidator::InShop(const layout::Shop& shop, const Vector3& p, const std::string& path) {
    // This tests the shop's rectangle and not the floors, so it is a different rule from OnFloor:
    // passing one says nothing about the other.
    if (shop.bounds.Contains(p.x, p.z)) return true;
    return Fail(path, Where(p) + " lies outside the " + layout::names::ShopName(shop.shopType) +
                          "'s bounds");
}

bool LayoutValidator::HasModel(const std::string& name, const std::string& path) {
    // Fail runs only when the lookup finds nothing. After a true result, FindModel with the same
    // name gives a usable pointer, which CheckCharacters relies on.
    return layout::FindModel(layout_, name) || Fail(path, "no model named " + Quoted(name));
}

// ---- World ----

bool LayoutValidator::CheckWorld() {
    const layout::World& w = layout_.world;
    // One map serves floors, walls, obstacles and doors together, so a wall may not share its name
    // with a door either. The value is the path of the first user, for the message.
    std::map<std::string, std::string> seen;
    auto unique = [&](const std::string& name, const std::string& path) {
        // When the name is already taken, emplace inserts nothing and `it` points at the earlier
        // entry, so its path can be quoted.
        auto [it, added] = seen.emplace(name, path);
        return added ||
               Fail(path, "name " + Quoted(name) + " is used twice (also " + it->second + ")");
    };
    for (std::size_t i = 0; i < w.floors.size(); ++i)
        if (!unique(w.floors[i].name, Index("world.floors", i))) return false;
    for (std::size_t i = 0; i < w.walls.size(); ++i)
        if (!unique(w.walls[i].name, Index("world.walls", i))) return false;
    for (std::size_t i = 0; i < w.obstacles.size(); ++i)
        if (!unique(w.obstacles[i].name, Index("world.obstacles", i))) return false;
    for (std::size_t i = 0; i < w.doors.size(); ++i)
        if (!unique(w.doors[i].name, Index("world.doors", i))) return false;

    // Every opening names one door, and every door sits in exactly one wall.
    std::map<std::string, std::size_t> wallOfDoor;
    for (std::size_t i = 0; i < w.walls.size(); ++i) {
        for (std::size_t k = 0; k < w.walls[i].openings.size(); ++k) {
            const std::string& name = w.walls[i].openings[k];
            std::string path = Index(Index("world.walls", i) + ".openings", k);
            // An opening holds only a door's name. Door names are known to be unique by now, so
            // the first match is the only one.
            auto door = std::find_if(w.doors.begin(), w.doors.end(),
                                     [&](const layout::Door& d) { return d.name == name; });
            if (door == w.doors.end()) return Fail(path, "no door named " + Quoted(name));
            // The map remembers which wall claimed the door. A second claim fails even when it
            // comes from the same wall, as with a name listed twice in one list of openings.
            auto [it, added] = wallOfDoor.emplace(name, i);
            if (!added)
                return Fail(path, "door " + Quoted(name) + " is already cut into " +
                                      Index("world.walls", it->second));
        }
    }
    bool middle = false;
    for (std::size_t i = 0; i < w.doors.size(); ++i) {
        const layout::Door& d = w.doors[i];
        std::string path = Index("world.doors", i);
        // The loop above started from the walls and this one starts from the doors, so a door that
        // no wall mentions is caught here. The stored index then gives the wall for the geometry
        // check.
        auto wall = wallOfDoor.find(d.name);
        if (wall == wallOfDoor.end())
            return Fail(path, "no wall lists door " + Quoted(d.name) + " among its openings");
        if (!CheckDoorInWall(d, w.walls[wall->second], path)) return false;
        if (d.name == layout::names::kDoorMiddle) {
            if (d.kind != layout::DoorKind::DoorVertical)
                return Fail(path,
                            "DoorMiddle must be a DoorVertical (only that kind drops the "
                            "keeper's animals)");
            middle = true;
        }
    }
    if (!middle) return Fail("world.doors", "no door named \"DoorMiddle\" joins the two shops");
    return true;
}

bool LayoutValidator::CheckDoorInWall(const layout::Door& door, const layout::Wall& wall,
                                      const std::string& doorPath) {
    // Splits the door's position into t, its distance along the wall from `from`, and off, its
    // distance from the wall's centre line. Dividing by the length needs a wall whose two ends
    // differ.
    Vector3 along = wall.to - wall.from;
    float length = along.Magnitude();
    along = along / length;
    Vector3 rel = door.position - wall.from;
    float t = Vector3::Dot(rel, along);
    float off = (rel - along * t).Magnitude();
    // The centre must lie within the wall's thickness and both edges of the opening between its
    // ends, with 0.01 allowed for rounding. In a wall 10 long, a door 2 wide centred at t = 9 ends
    // at 10 and fits; at t = 9.5 it would end at 10.5 and fails.
    if (off > wall.thickness / 2 + 0.01f || t - door.width / 2 < -0.01f ||
        t + door.width / 2 > length + 0.01f)
        return Fail(doorPath, "its opening does not fit inside wall " + Quoted(wall.name));
    // A Door slides along its own right axis and the other kind along its own forward axis; the
    // yaw then turns that axis into the world.
    Vector3 slide = door.kind == layout::DoorKind::Door ? Vector3::Right() : Vector3::Forward();
    slide = engine::Quaternion::Euler(0, door.yaw, 0) * slide;
    // Both vectors have length 1, so the dot product is the cosine of the angle between them, and
    // 0.99 allows about 8 degrees. The absolute value accepts a door facing either way along the
    // wall. With a wall along x, a Door at yaw 0 gives 1 and passes, while yaw 90 gives 0 and
    // fails.
    if (std::fabs(Vector3::Dot(slide, along)) < 0.99f)
        return Fail(doorPath, "its leaves would slide across wall " + Quoted(wall.name) +
                                  " instead of along it");
    return true;
}

// ---- Models and what refers to them ----

bool LayoutValidator::CheckModels() {
    // Models and customer templates share this map, so a template may not take the name of a
    // model.
    std::map<std::string, std::string> seen;
    for (std::size_t i = 0; i < layout_.models.size(); ++i) {
        std::string path = Index("models", i);
        auto [it, added] = seen.emplace(layout_.models[i].name, path);
        if (!added)
            return Fail(path, "name " + Quoted(layout_.models[i].name) + " is used twice (also " +
                                  it->second + ")");
        if (!CheckJoints(layout_.models[i].joints, layout_.models[i].parts, path)) return false;
    }
    for (std::size_t i = 0; i < layout_.customerTemplates.size(); ++i) {
        const layout::CustomerTemplate& t = layout_.customerTemplates[i];
        std::string path = Index("customerTemplates", i);
        auto [it, added] = seen.emplace(t.name, path);
        if (!added)
            return Fail(path,
                        "name " + Quoted(t.name) + " is used twice (also " + it->second + ")");
        // Templates are checked against an empty joint list, so a template part that names a joint
        // is refused.
        if (!CheckJoints({}, t.parts, path)) return false;
        // The face part has to be unique as well as present, so the parts are counted instead of
        // searched for the first match.
        auto faces = std::count_if(t.parts.begin(), t.parts.end(),
                                   [](const layout::Part& p) { return p.name == "Face01"; });
        if (faces != 1)
            return Fail(path, faces == 0 ? "no part named \"Face01\" (the face renderer)"
                                         : "more than one part named \"Face01\"");
    }
    return true;
}

// Every joint hangs under the model or under a joint listed before it, and every part turns
// with a joint of its own model.
bool LayoutValidator::CheckJoints(const std::vector<layout::Joint>& joints,
                                  const std::vector<layout::Part>& parts, const std::string& path) {
    // Holds the joints accepted so far. Since each one is added only after its parent was found,
    // the list order is also an order in which the joints can be created.
    std::set<std::string> known;
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const std::string& jointPath = joints[j].path;
        std::string entry = path + "." + Index("joints", j);
        // The text before the last slash is the parent: "Body/Arm/Hand" needs "Body/Arm" earlier
        // in the list. A path without a slash hangs directly under the model and needs no parent.
        auto slash = jointPath.rfind('/');
        if (slash != std::string::npos && !known.count(jointPath.substr(0, slash)))
            return Fail(entry, Quoted(jointPath) + " hangs under " +
                                   Quoted(jointPath.substr(0, slash)) +
                                   ", which is not a joint listed before it");
        if (!known.insert(jointPath).second)
            return Fail(entry, "joint " + Quoted(jointPath) + " is listed twice");
    }
    // By now `known` holds all joints of the model, so a part may name any of them. An empty joint
    // name means the part follows no joint and is skipped.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].joint.empty() && !known.count(parts[i].joint))
            return Fail(path + "." + Index("parts", i),
                        "no joint " + Quoted(parts[i].joint) +
                            (joints.empty() ? " (this model has no joints)" : " in this model"));
    return true;
}

bool LayoutValidator::CheckCharacters() {
    const layout::Keeper& k = layout_.keeper;
    if (!HasModel(k.model, "keeper.model") || !HasModel(k.trayModel, "keeper.trayModel") ||
        !OnFloor(k.position, "keeper.position"))
        return false;
    const layout::WaiterRig& w = layout_.waiterRig;
    if (!HasModel(w.trayModel, "waiterRig.trayModel")) return false;
    if (w.agent.stoppingDistance >= 0.6f)
        return Fail("waiterRig.agent.stoppingDistance",
                    "must stay below 0.6, the distance at which a waiter counts as arrived");
    for (std::size_t i = 0; i < layout::kNeedCount; ++i)
        if (!HasModel(layout_.customerRig.effects[i], Index("customerRig.effects", i)))
            return false;

    const layout::GameManagerData& g = layout_.gameManager;
    for (std::size_t i = 0; i < layout::kNeedCount; ++i) {
        std::string path = Index("gameManager.commodityModels", i);
        if (!HasModel(g.commodityModels[i], path)) return false;
        // The pointer is dereferenced without a test because HasModel has just found the same
        // name.
        float top = ModelTop(*layout::FindModel(layout_, g.commodityModels[i]));
        // The configured height must match the model's estimated top within 0.05: a height of 0.2
        // accepts a top of 0.24 but not one of 0.26. Whoever resizes a commodity model has to
        // change its commodityHeight too.
        if (std::fabs(top - g.commodityHeight[i]) > 0.05f)
            return Fail(Index("gameManager.commodityHeight", i),
                        Num(g.commodityHeight[i]) + ", but model " + Quoted(g.commodityModels[i]) +
                            " stands " + Num(top) +
                            " tall, so stacked commodities would overlap or float");
    }
    if (!HasModel(g.coinModel, "gameManager.coinModel") ||
        !HasModel(g.streamerModel, "gameManager.streamerModel"))
        return false;
    for (std::size_t i = 0; i < g.animals.size(); ++i)
        if (!layout::FindTemplate(layout_, g.animals[i]))
            return Fail(Index("gameManager.animals", i),
                        "no customer template named " + Quoted(g.animals[i]));
    for (std::size_t i = 0; i < layout::kShopCount; ++i)
        if (!HasModel(layout_.hud.waiterPictures[i], Index("hud.waiterPictures", i))) return false;
    const layout::Layers& l = layout_.layers;
    int layers[] = {l.keeper, l.customers, l.waiters, l.worldUi};
    // Sorting brings equal numbers side by side, so one pass over neighbours finds a clash between
    // any two: 8, 9, 8, 10 becomes 8, 8, 9, 10.
    std::sort(std::begin(layers), std::end(layers));
    if (std::adjacent_find(std::begin(layers), std::end(layers)) != std::end(layers))
        return Fail("layers", "each kind of object needs a layer of its own");
    return true;
}

// ---- Shops ----

bool LayoutValidator::CheckShops() {
    const auto& shops = layout_.shops;
    // The count is settled first because later checks index both shops directly.
    if (shops.size() != layout::kShopCount)
        return Fail("shops", "expected the two shops Hospital (id 0) and Bathe (id 1), found " +
                                 std::to_string(shops.size()));
    for (std::size_t s = 0; s < shops.size(); ++s) {
        const layout::Shop& shop = shops[s];
        // The id has to equal the numeric value of the shop's kind. Together with the search for
        // repeated ids below, this leaves exactly one shop of each kind, in either order in the
        // file.
        if (shop.id != static_cast<int>(shop.shopType))
            return Fail(ShopPath(s), "a " + layout::names::ShopName(shop.shopType) +
                                         " shop has id " +
                                         std::to_string(static_cast<int>(shop.shopType)) +
                                         ", not " + std::to_string(shop.id));
        for (std::size_t o = 0; o < s; ++o)
            if (shops[o].id == shop.id)
                return Fail(ShopPath(s), "id " + std::to_string(shop.id) + " is used twice (also " +
                                             ShopPath(o) + ")");
    }
    for (std::size_t s = 0; s < shops.size(); ++s)
        if (!CheckShop(s)) return false;
    // Gold comes only from served customers, who are served only on counters: the clinic has to
    // open with a counter ready in an unlocked area of an unlocked shop.
    auto unlocked = [](const layout::Plot& plot) { return plot.state == layout::PlotState::Show; };
    // All three plots, shop, area and counter, must start Show. The function succeeds from inside
    // this loop at the first such counter, so a new check on shops belongs above it, or it would
    // be passed over.
    for (const layout::Shop& shop : shops)
        for (const layout::Area& area : shop.areas)
            for (const layout::Counter& counter : area.counters)
                if (unlocked(shop.plot) && unlocked(area.plot) && unlocked(counter.plot))
                    return true;
    return Fail("shops",
                "no counter starts Show in an unlocked area of an unlocked shop, so no customer "
                "could ever be served and no gold earned");
}

bool LayoutValidator::CheckShop(std::size_t s) {
    const layout::Shop& shop = layout_.shops[s];
    std::string path = ShopPath(s);
    // The shop's own plot position is tested against the floors and not against the shop's bounds,
    // so it may lie outside the shop.
    if (!HasModel(shop.counterModel, path + ".counterModel") ||
        !HasModel(shop.waiterModel, path + ".waiterModel") ||
        !OnFloor(shop.plot.position, path + ".position"))
        return false;
    return CheckShopFurniture(s) && CheckAreas(s) && CheckCounters(s);
}

bool LayoutValidator::CheckShopFurniture(std::size_t s) {
    const layout::Shop& shop = layout_.shops[s];
    std::string path = ShopPath(s);

    // Spawn points, like decor further down, only need to be on a floor. Waiting spots, till,
    // tables, stations and waiter homes must lie inside the shop's bounds.
    if (shop.spawnPoints.size() < 2)
        return Fail(path + ".spawnPoints", "a shop needs at least two spawn points");
    for (std::size_t i = 0; i < shop.spawnPoints.size(); ++i)
        if (!OnFloor(shop.spawnPoints[i], Index(path + ".spawnPoints", i))) return false;

    // The exact count matters because the loop below gives each index a role: 0 to 2 are seated
    // and 3 is the overflow spot.
    if (shop.waitingSpots.size() != 4)
        return Fail(path + ".waitingSpots",
                    "expected 4 waiting spots (three with seats, then the overflow spot), "
                    "found " +
                        std::to_string(shop.waitingSpots.size()));
    for (std::size_t i = 0; i < shop.waitingSpots.size(); ++i) {
        const layout::WaitingSpot& w = shop.waitingSpots[i];
        std::string spot = Index(path + ".waitingSpots", i);
        if (!InShop(shop, w.position, spot + ".position")) return false;
        if (i < 3 && !w.seat) return Fail(spot, "waiting spots 0 to 2 each need a seat");
        if (i == 3 && w.seat) return Fail(spot + ".seat", "the overflow spot has no seat");
        // The seat is optional and has a position of its own, so it is read only when present and
        // tested apart from the spot.
        if (w.seat && !InShop(shop, *w.seat, spot + ".seat")) return false;
    }
    if (!InShop(shop, shop.till, path + ".till")) return false;

    const layout::MoneyTable& t = shop.moneyTable;
    if (!HasModel(t.model, path + ".moneyTable.model") ||
        !InShop(shop, t.position, path + ".moneyTable.position"))
        return false;
    if (t.slots.empty()) return Fail(path + ".moneyTable.slots", "the table needs a coin slot");

    const layout::ServiceDesk& d = shop.serviceDesk;
    if (!HasModel(d.model, path + ".serviceDesk.model") ||
        !InShop(shop, d.position, path + ".serviceDesk.position"))
        return false;

    for (std::size_t i = 0; i < shop.stations.size(); ++i) {
        const layout::Station& st = shop.stations[i];
        std::string station = Index(path + ".stations", i);
        if (!ShopOwns(shop.shopType, st.commodity))
            return Fail(station, "a " + layout::names::CommodityName(st.commodity) +
                                     " station does not belong in the " +
                                     layout::names::ShopName(shop.shopType));
        // The pick point is an offset from the station, so it is turned by the station's yaw
        // before the floor test. It has to be on a floor but may lie outside the shop's bounds,
        // unlike the station itself.
        if (!HasModel(st.model, station + ".model") ||
            !InShop(shop, st.position, station + ".position") ||
            !OnFloor(ToWorld(st.position, st.yaw, st.pickPoint), station + ".pickPoint"))
            return false;
    }

    for (std::size_t i = 0; i < shop.waiters.size(); ++i) {
        const layout::WaiterSlot& w = shop.waiters[i];
        std::string waiter = Index(path + ".waiters", i);
        for (std::size_t o = 0; o < i; ++o)
            if (shop.waiters[o].id == w.id)
                return Fail(waiter, "id " + std::to_string(w.id) + " is used twice (also " +
                                        Index(path + ".waiters", o) + ")");
        // Ids that are distinct, not negative and below the number of waiters must fill 0 to n-1
        // with no gap. With three waiters, ids 0, 1 and 3 fail because 3 is not below 3. A
        // negative id is not stopped here but in CheckSave, where `fits` refuses it.
        if (w.id >= static_cast<int>(shop.waiters.size()))
            return Fail(waiter, "id " + std::to_string(w.id) +
                                    " leaves a gap: hire slots run "
                                    "0.." +
                                    std::to_string(shop.waiters.size() - 1));
        if (!InShop(shop, w.home, waiter + ".home")) return false;
    }

    if (shop.hangOutSpots.empty())
        return Fail(path + ".hangOutSpots", "waiters need at least one hang-out spot");
    for (std::size_t i = 0; i < shop.hangOutSpots.size(); ++i)
        if (!InShop(shop, shop.hangOutSpots[i], Index(path + ".hangOutSpots", i))) return false;

    for (std::size_t i = 0; i < shop.decor.size(); ++i) {
        std::string decor = Index(path + ".decor", i);
        if (!HasModel(shop.decor[i].model, decor + ".model") ||
            !OnFloor(shop.decor[i].position, decor + ".position"))
            return false;
    }
    return true;
}

bool LayoutValidator::CheckAreas(std::size_t s) {
    const layout::Shop& shop = layout_.shops[s];
    const auto& areas = shop.areas;
    // Gives the first area with this id, or end() when there is none. Areas are looked up by id
    // throughout, so their order in the file does not matter.
    auto find = [&](int id) {
        return std::find_if(areas.begin(), areas.end(),
                            [id](const layout::Area& a) { return a.id == id; });
    };
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const layout::Area& area = areas[a];
        std::string path = AreaPath(s, a);
        if (area.id < 0 || area.id >= layout::kAreasPerShop)
            return Fail(path, "id " + std::to_string(area.id) + " is outside 0..4 (area 4 is " +
                                  "the last of its shop)");
        // The lookup gives the first holder of the id. If that is not the area at hand, an earlier
        // entry has the same id, and its distance from the start is the index to report.
        auto first = find(area.id);
        if (first != areas.begin() + static_cast<std::ptrdiff_t>(a))
            return Fail(path, "id " + std::to_string(area.id) + " is used twice (also " +
                                  AreaPath(s, first - areas.begin()) + ")");
    }
    // A second pass, because an area may refer to one listed after it; all ids have to be checked
    // before references are followed.
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const layout::Area& area = areas[a];
        std::string path = AreaPath(s, a);
        for (std::size_t n = 0; n < area.nextAreas.size(); ++n)
            if (find(area.nextAreas[n]) == areas.end())
                return Fail(
                    Index(path + ".nextAreas", n),
                    "no area with id " + std::to_string(area.nextAreas[n]) + " in " + ShopPath(s));
        // An unlock always saves area id + 1 as offered, so the scene must offer that one.
        std::vector<int> expected;
        // The only accepted list follows from the id: area 2 must have [3], and area 4 must have
        // an empty list. As each listed area must also exist, a shop that has any areas has an
        // unbroken run of ids up to 4.
        if (area.id + 1 < layout::kAreasPerShop) expected.push_back(area.id + 1);
        // Compares length as well as content, so a repeated entry such as [3, 3] is refused too.
        if (area.nextAreas != expected)
            return Fail(path + ".nextAreas",
                        expected.empty()
                            ? std::string("must be empty: area 4 is the last of its shop")
                            : "must be [" + std::to_string(expected[0]) +
                                  "]: an unlock saves the area with the next id as offered");
        if (!expected.empty() && area.counters.empty())
            return Fail(path + ".counters",
                        "area " + std::to_string(area.id) + " holds no counters, so its offer " +
                            "of area " + std::to_string(expected[0]) + " would never be saved");
        // Every area bought must add to income: the last one too holds something that earns.
        if (area.counters.empty())
            return Fail(path + ".counters", "area " + std::to_string(area.id) +
                                                " holds no counters: buying it would add " +
                                                "nothing that earns");
        // An area may start offered or unlocked only when the one before it is unlocked. Area 0
        // has no predecessor, and neither has the lowest id of a shop whose areas begin above 0,
        // which is why end() is tested before the state is read.
        if (area.id > 0 && area.plot.state != layout::PlotState::NotShow) {
            auto before = find(area.id - 1);
            if (before != areas.end() && before->plot.state != layout::PlotState::Show)
                return Fail(path + ".state", std::string("starts ") + StateName(area.plot.state) +
                                                 " although area " + std::to_string(area.id - 1) +
                                                 " is not unlocked");
        }
        // The whole rectangle of the area must fit into the shop's, not just its centre. The
        // area's own plot position is held only to the floor test.
        if (!shop.bounds.Contains(area.bounds))
            return Fail(path + ".bounds", "reaches outside the shop's bounds");
        if (!OnFloor(area.plot.position, path + ".position")) return false;
        for (std::size_t i = 0; i < area.decor.size(); ++i) {
            std::string decor = Index(path + ".decor", i);
            if (!HasModel(area.decor[i].model, decor + ".model") ||
                !OnFloor(area.decor[i].position, decor + ".position"))
                return false;
        }
    }
    for (std::size_t o = 0; o < shop.offers.size(); ++o) {
        std::string path = Index(ShopPath(s) + ".offers", o);
        // Offers name areas by id, not by their place in the list, so a misspelt id ends in end()
        // and is reported before the state is looked at.
        auto offered = find(shop.offers[o]);
        if (offered == areas.end())
            return Fail(path,
                        "no area with id " + std::to_string(shop.offers[o]) + " in " + ShopPath(s));
        // The shop's unlock offers it: starting offered would show its tag behind the shop's
        // blocker, and an unlocked one needs no offer.
        if (offered->plot.state != layout::PlotState::NotShow)
            return Fail(path, "area " + std::to_string(offered->id) + " starts " +
                                  StateName(offered->plot.state) +
                                  "; an area the shop offers starts NotShow");
    }
    return true;
}

bool LayoutValidator::CheckCounters(std::size_t s) {
    const layout::Shop& shop = layout_.shops[s];
    struct Placed {
        const layout::Counter* counter;
        std::string path;
    };
    // Collects the counters already accepted in the whole shop, not per area. Ids and spacing are
    // therefore compared across area borders, and each pair is looked at once.
    std::vector<Placed> placed;
    for (std::size_t a = 0; a < shop.areas.size(); ++a) {
        const layout::Area& area = shop.areas[a];
        for (std::size_t c = 0; c < area.counters.size(); ++c) {
            const layout::Counter& counter = area.counters[c];
            std::string path = CounterPath(s, a, c);
            for (const Placed& other : placed) {
                if (other.counter->id == counter.id)
                    return Fail(path, "id " + std::to_string(counter.id) + " is used twice (also " +
                                          other.path + ")");
                float gap = Vector3::Distance(other.counter->plot.position, counter.plot.position);
                // The small tolerance lets counters placed at exactly the required spacing pass
                // when rounding makes the computed distance slightly shorter.
                if (gap < kCounterSpacing - 1e-3f)
                    return Fail(path, "stands only " + Num(gap) + " from " + other.path +
                                          " (counters stand at least " + Num(kCounterSpacing) +
                                          " apart)");
            }
            // A counter that starts NotShow is fine in any area; one that is offered or unlocked
            // needs an area that starts Show.
            if (counter.plot.state != layout::PlotState::NotShow &&
                area.plot.state != layout::PlotState::Show)
                return Fail(path + ".state",
                            std::string("starts ") + StateName(counter.plot.state) +
                                " but its area is not unlocked (an area offers its counters "
                                "when it unlocks)");
            const Vector3& p = counter.plot.position;
            if (!area.bounds.Contains(p.x, p.z))
                return Fail(path + ".position", Where(p) + " lies outside its area's bounds");
            // Stand and exit are offsets that turn with the counter, so changing its yaw can move
            // them off the floor even if its position stays the same.
            if (!OnFloor(ToWorld(p, counter.plot.yaw, counter.stand), path + ".stand") ||
                !OnFloor(ToWorld(p, counter.plot.yaw, counter.exit), path + ".exit"))
                return false;
            // The stored pointer refers to the counter inside the layout, which is not changed
            // while it is checked. Adding it last keeps the counter from being compared with
            // itself.
            placed.push_back({&counter, path});
        }
    }
    return true;
}

bool LayoutValidator::CheckAcrossShops() {
    // Each commodity has exactly one station: the waiters' pick points are one per type.
    for (int c = 1; c <= layout::kNeedCount; ++c) {
        // Holds the path of the station found for commodity number c, over both shops. Empty means
        // none so far, which serves both errors: a second match and no match at all.
        std::string found;
        for (std::size_t s = 0; s < layout_.shops.size(); ++s) {
            const auto& stations = layout_.shops[s].stations;
            for (std::size_t i = 0; i < stations.size(); ++i) {
                if (static_cast<int>(stations[i].commodity) != c) continue;
                std::string path = Index(ShopPath(s) + ".stations", i);
                if (!found.empty())
                    return Fail(path, "a second " +
                                          layout::names::CommodityName(stations[i].commodity) +
                                          " station (also " + found + ")");
                found = path;
            }
        }
        if (found.empty())
            return Fail("shops",
                        "no " + layout::names::CommodityName(static_cast<layout::Commodity>(c)) +
                            " station");
    }

    // One shopPrice slot per plot.
    std::map<int, std::string> slots;
    // One map covers the plots of both shops with all their areas and counters, so an index used
    // in the Hospital cannot be used again in the Bathe.
    auto slot = [&](const layout::Plot& plot, const std::string& path) {
        auto [it, added] = slots.emplace(plot.index, path);
        return added || Fail(path + ".index", "shopPrice index " + std::to_string(plot.index) +
                                                  " is used twice (also " + it->second + ")");
    };
    for (std::size_t s = 0; s < layout_.shops.size(); ++s) {
        const layout::Shop& shop = layout_.shops[s];
        if (!slot(shop.plot, ShopPath(s))) return false;
        for (std::size_t a = 0; a < shop.areas.size(); ++a) {
            if (!slot(shop.areas[a].plot, AreaPath(s, a))) return false;
            for (std::size_t c = 0; c < shop.areas[a].counters.size(); ++c)
                if (!slot(shop.areas[a].counters[c].plot, CounterPath(s, a, c))) return false;
        }
    }

    // Both shops share one hiring dialog, whose slots are its pictures.
    const layout::Shop& first = layout_.shops[0];
    // Reading entries 0 and 1 without a test relies on CheckShops having required exactly two
    // shops.
    const layout::Shop& second = layout_.shops[1];
    if (first.waiters.size() != second.waiters.size())
        return Fail(ShopPath(1) + ".waiters",
                    "holds " + std::to_string(second.waiters.size()) + " hire slots but " +
                        ShopPath(0) + ".waiters holds " + std::to_string(first.waiters.size()) +
                        " (both shops share one hiring dialog)");
    return true;
}

// ---- Save defaults ----

bool LayoutValidator::CheckSave() {
    const layout::SaveDefaults& save = layout_.save;
    auto fits = [&](int id, std::size_t size, const std::string& array, const std::string& path,
                    const char* what) {
        // The lower bound is tested before the cast, since a negative id would turn into a huge
        // unsigned number. With 5 entries, id 4 fits and id 5 does not.
        if (id >= 0 && static_cast<std::size_t>(id) < size) return true;
        return Fail(path, std::string(what) + " " + std::to_string(id) + " is outside save." +
                              array + ", which has " + Entries(size));
    };
    // Both area arrays must cover all area ids at once. CheckAreas has limited the ids to that
    // range, so area ids need no `fits` call of their own below.
    for (const auto& [name, arr] :
         {std::pair{"save.areaOne", &save.areaOne}, std::pair{"save.areaTwo", &save.areaTwo}})
        if (arr->size() < layout::kAreasPerShop)
            return Fail(name, "has " + Entries(arr->size()) + ", but area ids run 0..4");
    // Zero is accepted; only a negative price is refused.
    for (std::size_t i = 0; i < save.shopPrice.size(); ++i)
        if (save.shopPrice[i] < 0)
            return Fail(Index("save.shopPrice", i), "a remaining price is not negative");

    for (std::size_t s = 0; s < layout_.shops.size(); ++s) {
        const layout::Shop& shop = layout_.shops[s];
        // The Hospital uses the arrays ending in One and the other shop those ending in Two. The
        // names are chosen next to the arrays so that a message names the array that was really
        // tested.
        bool hospital = shop.shopType == layout::ShopKind::Hospital;
        const std::string counters = hospital ? "counterOne" : "counterTwo";
        const std::string waiters = hospital ? "waiterOne" : "waiterTwo";
        const auto& counterArr = hospital ? save.counterOne : save.counterTwo;
        const auto& waiterArr = hospital ? save.waiterOne : save.waiterTwo;
        std::string path = ShopPath(s);
        if (!fits(shop.id, save.shop.size(), "shop", path, "id") ||
            !fits(shop.plot.index, save.shopPrice.size(), "shopPrice", path + ".index", "index"))
            return false;
        for (std::size_t a = 0; a < shop.areas.size(); ++a) {
            const layout::Area& area = shop.areas[a];
            if (!fits(area.plot.index, save.shopPrice.size(), "shopPrice",
                      AreaPath(s, a) + ".index", "index"))
                return false;
            for (std::size_t c = 0; c < area.counters.size(); ++c) {
                const layout::Counter& counter = area.counters[c];
                std::string cpath = CounterPath(s, a, c);
                // A counter has two numbers to check: its id points into its shop's counter array,
                // its plot index into the price list that both shops share.
                if (!fits(counter.id, counterArr.size(), counters, cpath, "id") ||
                    !fits(counter.plot.index, save.shopPrice.size(), "shopPrice", cpath + ".index",
                          "index"))
                    return false;
            }
        }
        for (std::size_t w = 0; w < shop.waiters.size(); ++w)
            if (!fits(shop.waiters[w].id, waiterArr.size(), waiters, Index(path + ".waiters", w),
                      "id"))
                return false;
        // Has to follow the checks above: CheckSaveStates uses the ids as array positions without
        // testing them.
        if (!CheckSaveStates(shop, s)) return false;
    }
    return true;
}

// A saved 1 or 2 replaces the scene state when the game starts, so the defaults must say the same
// as the plots themselves.
bool LayoutValidator::CheckSaveStates(const layout::Shop& shop, std::size_t s) {
    const layout::SaveDefaults& save = layout_.save;
    bool hospital = shop.shopType == layout::ShopKind::Hospital;
    const std::string areaName = hospital ? "save.areaOne" : "save.areaTwo";
    const std::string counterName = hospital ? "save.counterOne" : "save.counterTwo";
    const auto& areaArr = hospital ? save.areaOne : save.areaTwo;
    const auto& counterArr = hospital ? save.counterOne : save.counterTwo;

    auto agree = [&](const std::vector<int>& arr, const std::string& name, int id,
                     layout::PlotState state, const std::string& path) {
        // Reads the array directly; CheckSave has already made sure that the id fits.
        int v = arr[static_cast<std::size_t>(id)];
        std::string entry = Index(name, static_cast<std::size_t>(id));
        if (v < 0 || v > 2)
            return Fail(entry, std::to_string(v) +
                                   " is not a plot state (0 keeps the scene state, 1 NeedGold, "
                                   "2 Show)");
        // A 0 agrees with any start state. Other values are compared as numbers, so this depends
        // on the numeric values of PlotState being the ones used in the save: a saved 2 passes
        // only for a plot that starts Show.
        if (v != 0 && v != static_cast<int>(state))
            return Fail(entry, std::to_string(v) + " (" +
                                   StateName(static_cast<layout::PlotState>(v)) + "), but " + path +
                                   " starts " + StateName(state));
        return true;
    };
    // Goes through the whole arrays, so entries that belong to no area or counter of the layout
    // must hold 0, 1 or 2 as well.
    for (std::size_t i = 0; i < areaArr.size(); ++i)
        if (areaArr[i] < 0 || areaArr[i] > 2)
            return Fail(Index(areaName, i), std::to_string(areaArr[i]) + " is not a plot state");
    for (std::size_t i = 0; i < counterArr.size(); ++i)
        if (counterArr[i] < 0 || counterArr[i] > 2)
            return Fail(Index(counterName, i),
                        std::to_string(counterArr[i]) + " is not a plot state");
    for (std::size_t a = 0; a < shop.areas.size(); ++a) {
        const layout::Area& area = shop.areas[a];
        if (!agree(areaArr, areaName, area.id, area.plot.state, AreaPath(s, a))) return false;
        for (std::size_t c = 0; c < area.counters.size(); ++c)
            if (!agree(counterArr, counterName, area.counters[c].id, area.counters[c].plot.state,
                       CounterPath(s, a, c)))
                return false;
    }
    // Works in one direction only: a shop saved as unlocked must start Show, while a saved false
    // is accepted with any start state.
    if (save.shop[static_cast<std::size_t>(shop.id)] && shop.plot.state != layout::PlotState::Show)
        return Fail(Index("save.shop", static_cast<std::size_t>(shop.id)),
                    std::string("true (unlocked), but ") + ShopPath(s) + " starts " +
                        StateName(shop.plot.state));
    return true;
}

// ---- The rest ----

bool LayoutValidator::CheckRest() {
    // At least one box is required; each one then needs a known model and a place on some floor,
    // with no shop bounds to respect.
    if (layout_.blindBoxes.empty()) return Fail("blindBoxes", "the clinic needs a blind box");
    for (std::size_t i = 0; i < layout_.blindBoxes.size(); ++i) {
        std::string path = Index("blindBoxes", i);
        if (!HasModel(layout_.blindBoxes[i].model, path + ".model") ||
            !OnFloor(layout_.blindBoxes[i].position, path + ".position"))
            return false;
    }
    const auto& goals = layout_.dataManager.dailyGoals;
    // The four values are compared in order, so the same numbers in another order fail too.
    // Changing a goal in the layout alone is refused; this array and the message have to change
    // with it.
    if (goals != std::array<int, 4>{1, 50, 1, 5})
        return Fail("dataManager.dailyGoals",
                    "must be [1, 50, 1, 5], the thresholds at which the mission marker lights");
    return true;
}
