/*
 * Walks the JSON document from the top down and copies it into the layout structs, stopping at the
 * first value that fails a check. Parse settles the version, then passes each section to a
 * function that opens its own LayoutFieldReader over that object, lists the keys the object may
 * have, and hands nested values further down together with their path. The readers write to one
 * shared error string, and the steps are joined with && or early returns, so nothing is read after
 * a failure. A false result leaves the output half filled, and the caller must not use it. Names
 * of models, doors and templates are taken here as plain text; whether they refer to anything is
 * settled later by LayoutValidator.
 */
#include "game/scenes/LayoutParser.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/scenes/LayoutFieldReader.h"
#include "game/scenes/ShopLayoutParser.h"

using layout::Vector3;
using Json = LayoutParser::Json;

namespace {

// Shapes and expressions that the procedural art knows how to draw.
constexpr std::string_view kIconShapes[] = {"pill", "drop",  "wave", "bubbles",
                                            "bolt", "coins", "bag"};
constexpr std::string_view kExpressions[] = {"sick", "dizzy", "dirty", "itchy", "happy", "relaxed"};

// Accepts a string only if it equals one of `names` exactly, so case counts: "Pill" fails with
// "Pill" is not one of pill, drop, wave and so on. N is deduced from the table, so adding a word
// to a table is enough to allow it here. On failure `out` still holds the refused text.
template <std::size_t N>
bool OneOf(LayoutFieldReader& r, std::string_view key, const std::string_view (&names)[N],
           std::string& out) {
    if (!r.String(key, out)) return false;
    if (std::find(std::begin(names), std::end(names), out) != std::end(names)) return true;
    std::string choices;
    // The separator goes in front of a name, and `choices` is empty only for the first one, so the
    // text starts without a comma. The view is turned into a std::string because a string_view
    // can't be joined with +.
    for (std::string_view n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    return r.FailAt(key, "\"" + out + "\" is not one of " + choices);
}

// Reads a list of objects, each through `read`, into `out`.
template <class T, class Read>
bool Entries(LayoutFieldReader& r, std::string_view key, std::vector<T>& out, Read read) {
    // Clearing first means that a vector which already had content ends up with the entries of
    // this list alone.
    out.clear();
    return r.List(key, [&](const Json& value, const std::string& path) {
        // A fresh entry for each element keeps optional fields at the struct's defaults; reusing
        // one object would carry a rotation or yaw over from the element before. An entry that
        // fails is not pushed, but those read before it stay in `out`.
        T entry;
        if (!read(value, path, entry)) return false;
        out.push_back(std::move(entry));
        return true;
    });
}

// Reads a list of exactly N objects into a std::array.
template <class T, std::size_t N, class Read>
bool FixedEntries(LayoutFieldReader& r, std::string_view key, std::array<T, N>& out, Read read) {
    // The counter is captured by reference and moves on with each callback, so element order in
    // the file becomes array order. Nothing here checks it against N: the code relies on
    // FixedList, which is given N, to call back no more than N times.
    std::size_t i = 0;
    return r.FixedList(key, N, [&](const Json& value, const std::string& path) {
        return read(value, path, out[i++]);
    });
}

}  // namespace

// Name, joint and rotation may be left out, and then keep the value the struct starts with. Shape,
// size, offset and colour are read without asking Has first.
bool LayoutParser::Part(const Json& value, const std::string& path, layout::Part& p) {
    LayoutFieldReader r(value, path, error_,
                        {"name", "shape", "size", "offset", "rotation", "colour", "joint"});
    if (r.Has("name") && !r.String("name", p.name)) return false;
    if (r.Has("joint") && !r.String("joint", p.joint)) return false;
    int shape = 0;
    if (!r.Enum("shape", shape, {{"box", 0}, {"sphere", 1}, {"cylinder", 2}, {"capsule", 3}}))
        return false;
    // The numbers in the table above are cast straight to the enum, so they must match the values
    // of layout::Shape. Reordering that enum without changing the table would silently turn boxes
    // into something else.
    p.shape = static_cast<layout::Shape>(shape);
    if (!r.Vector("size", p.size) || !r.Vector("offset", p.offset)) return false;
    // A single flat edge is enough to refuse the part: a size of (1, 0, 1) fails. Zero fails as
    // well as a negative length.
    if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0)
        return r.FailAt("size", "every edge must be longer than 0");
    if (r.Has("rotation") && !r.Vector("rotation", p.rotation)) return false;
    return r.Colour("colour", p.colour);
}

// Shared by Model and Template. It works on the caller's reader because "parts" is a key of the
// caller's object, so the message names the right entry. An empty list reads without error and is
// turned down afterwards.
bool LayoutParser::Parts(LayoutFieldReader& r, std::vector<layout::Part>& parts) {
    if (!Entries(r, "parts", parts, [&](auto& v, auto& p, auto& e) { return Part(v, p, e); }))
        return false;
    return !parts.empty() || r.FailAt("parts", "a model needs at least one part");
}

bool LayoutParser::Joint(const Json& value, const std::string& path, layout::Joint& j) {
    LayoutFieldReader r(value, path, error_, {"path", "pivot"});
    if (!r.String("path", j.path) || !r.Vector("pivot", j.pivot)) return false;
    // A joint path is a chain of names divided by slashes. "body/arm" passes, while "", "/arm",
    // "body/" and "body//arm" each contain an empty step. CheckJoints in the validator cuts the
    // path at its last slash to find the parent, and "/arm" would give it a parent with no name.
    // The empty test comes first because front() and back() need at least one character.
    bool emptyStep = j.path.empty() || j.path.front() == '/' || j.path.back() == '/' ||
                     j.path.find("//") != std::string::npos;
    return !emptyStep || r.FailAt("path", "\"" + j.path + "\" has an empty name in it");
}

bool LayoutParser::Model(const Json& value, const std::string& path, layout::Model& m) {
    LayoutFieldReader r(value, path, error_, {"name", "joints", "parts"});
    if (!r.String("name", m.name)) return false;
    // A model without "joints" is rigid and keeps an empty list; its parts are still required.
    if (r.Has("joints") &&
        !Entries(r, "joints", m.joints, [&](auto& v, auto& p, auto& j) { return Joint(v, p, j); }))
        return false;
    return Parts(r, m.parts);
}

bool LayoutParser::Floor(const Json& value, const std::string& path, layout::Floor& f) {
    LayoutFieldReader r(value, path, error_, {"name", "min", "max", "colour"});
    Vector3 lo, hi;
    if (!r.String("name", f.name) || !r.Point("min", lo) || !r.Point("max", hi) ||
        !r.Colour("colour", f.colour))
        return false;
    // Both axes must have a real extent, so min (0, 0) and max (0, 5) on x and z fail as a floor
    // of no width. The height is not compared. The problem concerns two fields at once, so it is
    // reported on the floor itself and not on one key.
    if (lo.x >= hi.x || lo.z >= hi.z) return r.Fail("min must lie below max on x and z");
    f.rect = {lo.x, lo.z, hi.x, hi.z};
    return true;
}

bool LayoutParser::Wall(const Json& value, const std::string& path, layout::Wall& w) {
    LayoutFieldReader r(value, path, error_,
                        {"name", "from", "to", "thickness", "height", "colour", "openings"});
    if (!r.String("name", w.name) || !r.Point("from", w.from) || !r.Point("to", w.to) ||
        !r.Positive("thickness", w.thickness) || !r.Positive("height", w.height) ||
        !r.Colour("colour", w.colour))
        return false;
    // CheckDoorInWall divides by the length of the wall, so a wall shorter than a thousandth of a
    // unit has to be stopped here.
    if (Vector3::Distance(w.from, w.to) < 1e-3f) return r.Fail("from and to are the same");
    // A wall with no "openings" key is solid. The names in the list are matched with doors by the
    // validator.
    return !r.Has("openings") || r.Strings("openings", w.openings);
}

bool LayoutParser::Obstacle(const Json& value, const std::string& path, layout::Obstacle& o) {
    // The shape has to be known before the reader is made, because the two kinds allow different
    // keys. The tests run from left to right for a reason: looking up an absent key in a const
    // JSON object is undefined, and the value may not be an object at all. Whatever isn't exactly
    // "circle" takes the box list, and the Enum call below then deals with unknown shapes.
    bool circle = value.is_object() && value.contains("shape") && value["shape"].is_string() &&
                  value["shape"] == "circle";
    LayoutFieldReader r(value, path, error_,
                        circle
                            ? std::initializer_list<std::string_view>{"name", "shape", "center",
                                                                      "radius", "height", "colour"}
                            : std::initializer_list<std::string_view>{"name", "shape", "center",
                                                                      "size", "yaw", "colour"});
    int shape = 0;
    if (!r.String("name", o.name) || !r.Enum("shape", shape, {{"box", 0}, {"circle", 1}}) ||
        !r.Point("center", o.center))
        return false;
    o.shape = static_cast<layout::ObstacleShape>(shape);
    if (circle) {
        // A circle has no size of its own, so its height is stored in size.y, where a box keeps
        // its height too. Its size.x, size.z and yaw stay at their defaults, and code that uses
        // them must look at the shape first.
        if (!r.Positive("radius", o.radius) || !r.Positive("height", o.size.y)) return false;
    } else {
        if (!r.Vector("size", o.size) || !r.OptionalYaw(o.yaw)) return false;
        if (o.size.x <= 0 || o.size.y <= 0 || o.size.z <= 0)
            return r.FailAt("size", "every edge must be longer than 0");
    }
    return r.Colour("colour", o.colour);
}

bool LayoutParser::Door(const Json& value, const std::string& path, layout::Door& d) {
    LayoutFieldReader r(
        value, path, error_,
        {"name", "kind", "position", "yaw", "width", "trigger", "leaf", "open", "closed"});
    int kind = 0;
    if (!r.String("name", d.name) || !r.Enum("kind", kind, {{"Door", 0}, {"DoorVertical", 1}}) ||
        !r.Point("position", d.position) || !r.OptionalYaw(d.yaw) ||
        !r.Positive("width", d.width) || !r.Volume("trigger", d.trigger))
        return false;
    // As with the shapes, 0 and 1 in the table must equal the values of layout::DoorKind.
    d.kind = static_cast<layout::DoorKind>(kind);
    // "leaf" is an object with keys of its own, so it gets a second reader with its own path,
    // while the values land in flat fields of the door.
    if (!r.Object("leaf", [&](const Json& v, const std::string& p) {
            LayoutFieldReader leaf(v, p, error_, {"size", "colour"});
            return leaf.Vector("size", d.leafSize) && leaf.Colour("colour", d.leafColour);
        }))
        return false;
    // Both pairs are read into buffers and copied together, once the second has succeeded. With
    // open [1, 2] and closed [3, 4], value1 to value4 become 1, 2, 3 and 4. The && matters: `open`
    // has no content until its read succeeds, and the closed step copies from it.
    float open[2], closed[2];
    return r.Object("open", [&](const Json& v, const std::string& p) {
        return LayoutFieldReader::ReadNumbers(v, p, error_, open, 2);
    }) && r.Object("closed", [&](const Json& v, const std::string& p) {
        if (!LayoutFieldReader::ReadNumbers(v, p, error_, closed, 2)) return false;
        d.value1 = open[0], d.value2 = open[1];
        d.value3 = closed[0], d.value4 = closed[1];
        return true;
    });
}

bool LayoutParser::World(const Json& value, const std::string& path, layout::World& w) {
    LayoutFieldReader r(value, path, error_, {"floors", "walls", "obstacles", "doors"});
    // Entries wants something it can call with a value, a path and an entry, so this wraps a
    // member function in that form. `out` is generic because each list has a different entry type.
    auto call = [this](auto member) {
        return [this, member](const Json& v, const std::string& p, auto& out) {
            return (this->*member)(v, p, out);
        };
    };
    if (!Entries(r, "floors", w.floors, call(&LayoutParser::Floor))) return false;
    if (w.floors.empty()) return r.FailAt("floors", "the scene needs a floor");
    // Only "obstacles" is guarded by Has, so it is the one list here that a layout may leave out.
    return Entries(r, "walls", w.walls, call(&LayoutParser::Wall)) &&
           (!r.Has("obstacles") ||
            Entries(r, "obstacles", w.obstacles, call(&LayoutParser::Obstacle))) &&
           Entries(r, "doors", w.doors, call(&LayoutParser::Door));
}

bool LayoutParser::Camera(const Json& value, const std::string& path, layout::FollowCamera& c) {
    LayoutFieldReader r(
        value, path, error_,
        {"fovY", "pitch", "distance", "lookAtOffset", "followSharpness", "nearPlane", "farPlane"});
    if (!r.Positive("fovY", c.fovY) || !r.Positive("pitch", c.pitch) ||
        !r.Positive("distance", c.distance) || !r.Vector("lookAtOffset", c.lookAtOffset) ||
        !r.Positive("followSharpness", c.followSharpness) ||
        !r.Positive("nearPlane", c.nearPlane) || !r.Positive("farPlane", c.farPlane))
        return false;
    // The field of view lies strictly between 0 and 180 degrees, since the tangent of half the
    // angle, which a perspective projection uses, has no finite value at 180. A pitch of exactly
    // 90 is allowed. Equal near and far planes are refused because the projection divides by their
    // difference.
    if (c.fovY >= 180) return r.FailAt("fovY", "must be below 180 degrees");
    if (c.pitch > 90) return r.FailAt("pitch", "must be 90 degrees or less");
    if (c.farPlane <= c.nearPlane) return r.FailAt("farPlane", "must lie beyond nearPlane");
    return true;
}

bool LayoutParser::Layers(const Json& value, const std::string& path, layout::Layers& l) {
    LayoutFieldReader r(value, path, error_, {"keeper", "customers", "waiters", "worldUi"});
    // Each pair joins a key to the address of its field, so the loop writes straight into `l`. The
    // first pair spells out its type, and the others take theirs from it. That two kinds don't
    // share a number is checked in CheckCharacters.
    for (auto [key, out] : {std::pair<std::string_view, int*>{"keeper", &l.keeper},
                            {"customers", &l.customers},
                            {"waiters", &l.waiters},
                            {"worldUi", &l.worldUi}}) {
        if (!r.Int(key, *out)) return false;
        if (*out < 0 || *out > 31) return r.FailAt(key, "a layer lies in 0..31");
    }
    return true;
}

// Used for both the waiter and the customer rig, which hold the same "agent" object. It takes the
// parent's reader because "agent" is a key of that parent.
bool LayoutParser::Agent(LayoutFieldReader& parent, layout::Agent& a) {
    return parent.Object("agent", [&](const Json& v, const std::string& p) {
        LayoutFieldReader r(
            v, p, error_, {"radius", "height", "acceleration", "angularSpeed", "stoppingDistance"});
        if (!r.Positive("radius", a.radius) || !r.Positive("height", a.height) ||
            !r.Positive("acceleration", a.acceleration) ||
            !r.Positive("angularSpeed", a.angularSpeed) ||
            !r.Float("stoppingDistance", a.stoppingDistance))
            return false;
        // This distance is read with Float and checked by hand because 0 is a proper value for it,
        // unlike the four fields above. For waiters CheckCharacters adds an upper limit.
        return a.stoppingDistance >= 0 || r.FailAt("stoppingDistance", "must not be negative");
    });
}

bool LayoutParser::Keeper(const Json& value, const std::string& path, layout::Keeper& k) {
    LayoutFieldReader r(value, path, error_,
                        {"model", "position", "yaw", "serveRadius", "bodyRadius", "bodyHeight",
                         "content", "trayModel", "trayOffset", "moneyPoint", "moneyText"});
    return r.String("model", k.model) && r.Point("position", k.position) && r.OptionalYaw(k.yaw) &&
           r.Positive("serveRadius", k.serveRadius) && r.Positive("bodyRadius", k.bodyRadius) &&
           r.Positive("bodyHeight", k.bodyHeight) && r.Vector("content", k.content) &&
           r.String("trayModel", k.trayModel) && r.Vector("trayOffset", k.trayOffset) &&
           r.Vector("moneyPoint", k.moneyPoint) && r.Vector("moneyText", k.moneyText);
}

bool LayoutParser::WaiterRig(const Json& value, const std::string& path, layout::WaiterRig& w) {
    LayoutFieldReader r(value, path, error_, {"agent", "content", "trayModel", "trayOffset"});
    return Agent(r, w.agent) && r.Vector("content", w.content) &&
           r.String("trayModel", w.trayModel) && r.Vector("trayOffset", w.trayOffset);
}

bool LayoutParser::CustomerRig(const Json& value, const std::string& path, layout::CustomerRig& c) {
    LayoutFieldReader r(value, path, error_, {"agent", "collider", "effects"});
    if (!Agent(r, c.agent) || !r.Object("collider", [&](const Json& v, const std::string& p) {
            LayoutFieldReader col(v, p, error_, {"radius", "height"});
            return col.Positive("radius", c.colliderRadius) &&
                   col.Positive("height", c.colliderHeight);
        }))
        return false;
    // The elements are plain strings, so the static ReadString is used with the element's path and
    // no reader is opened. The array's own length sets how many names the file must give.
    return FixedEntries(r, "effects", c.effects, [&](auto& v, auto& p, std::string& out) {
        return LayoutFieldReader::ReadString(v, p, error_, out);
    });
}

bool LayoutParser::Template(const Json& value, const std::string& path,
                            layout::CustomerTemplate& t) {
    // A template has no "joints" key, although its parts go through the same Part function and may
    // name one. The validator checks them against an empty joint list, so such a part is turned
    // down there.
    LayoutFieldReader r(value, path, error_,
                        {"name", "parts", "target", "canvas", "need", "effectAnchor"});
    return r.String("name", t.name) && Parts(r, t.parts) && r.Vector("target", t.target) &&
           r.Vector("canvas", t.canvas) && r.Vector("need", t.need) &&
           r.Vector("effectAnchor", t.effectAnchor);
}

bool LayoutParser::Face(const Json& value, const std::string& path, layout::FaceMaterial& f) {
    LayoutFieldReader r(value, path, error_, {"name", "colour", "expression"});
    return r.String("name", f.name) && r.Colour("colour", f.colour) &&
           OneOf(r, "expression", kExpressions, f.expression);
}

bool LayoutParser::Icon(const Json& value, const std::string& path, layout::Icon& i) {
    LayoutFieldReader r(value, path, error_, {"shape", "colour", "background"});
    return OneOf(r, "shape", kIconShapes, i.shape) && r.Colour("colour", i.colour) &&
           r.Colour("background", i.background);
}

bool LayoutParser::GameManager(const Json& value, const std::string& path,
                               layout::GameManagerData& g) {
    LayoutFieldReader r(
        value, path, error_,
        {"commodityHeight", "customerHeight", "commodityModels", "coinModel", "streamerModel",
         "animals", "faceMaterials", "servedFaceMaterials", "commodityIcons"});
    auto face = [this](auto& v, auto& p, auto& out) { return Face(v, p, out); };
    auto icon = [this](auto& v, auto& p, auto& out) { return Icon(v, p, out); };
    // The chain stops at the first field that fails. Order within the arrays matters:
    // commodityHeight[i] and commodityModels[i] describe the same commodity, and the validator
    // compares them index by index.
    bool ok = FixedEntries(r, "commodityHeight", g.commodityHeight,
                           [&](auto& v, auto& p, float& out) {
                               if (!LayoutFieldReader::ReadFloat(v, p, error_, out)) return false;
                               // A bare array element has no key to fail at, so the message is
                               // reported with the element's own path.
                               return out > 0 || LayoutFieldReader::Report(
                                                     error_, p, "must be greater than 0");
                           }) &&
              r.Positive("customerHeight", g.customerHeight) &&
              FixedEntries(r, "commodityModels", g.commodityModels,
                           [&](auto& v, auto& p, std::string& out) {
                               return LayoutFieldReader::ReadString(v, p, error_, out);
                           }) &&
              r.String("coinModel", g.coinModel) && r.String("streamerModel", g.streamerModel) &&
              r.Strings("animals", g.animals);
    if (!ok) return false;
    // The empty check needs the list to have been read, which is why the chain is split in two
    // around it.
    if (g.animals.empty()) return r.FailAt("animals", "the game needs at least one animal");
    return FixedEntries(r, "faceMaterials", g.faceMaterials, face) &&
           FixedEntries(r, "servedFaceMaterials", g.servedFaceMaterials, face) &&
           FixedEntries(r, "commodityIcons", g.commodityIcons, icon);
}

bool LayoutParser::BlindBox(const Json& value, const std::string& path, layout::BlindBox& b) {
    LayoutFieldReader r(value, path, error_,
                        {"model", "position", "yaw", "cost", "collider", "trigger", "closeUp"});
    return r.String("model", b.model) && r.Point("position", b.position) && r.OptionalYaw(b.yaw) &&
           r.NonNegative("cost", b.cost) && r.Volume("collider", b.collider) &&
           r.Volume("trigger", b.trigger) &&
           r.Object("closeUp", [&](const Json& v, const std::string& p) {
               LayoutFieldReader c(v, p, error_, {"offset", "lookAt", "fovY"});
               return c.Vector("offset", b.closeUp.offset) &&
                      c.Vector("lookAt", b.closeUp.lookAt) && c.Positive("fovY", b.closeUp.fovY);
           });
}

bool LayoutParser::DataManager(const Json& value, const std::string& path,
                               layout::DataManagerData& d) {
    LayoutFieldReader r(value, path, error_, {"dailyReward", "dailyGoals", "adIsRelease"});
    // Used for rewards and goals alike. Zero passes; CheckRest later compares the goals with fixed
    // values.
    auto amount = [&](auto& v, auto& p, int& out) {
        if (!LayoutFieldReader::ReadInt(v, p, error_, out)) return false;
        return out >= 0 || LayoutFieldReader::Report(error_, p, "must not be negative");
    };
    return FixedEntries(r, "dailyReward", d.dailyReward, amount) &&
           FixedEntries(r, "dailyGoals", d.dailyGoals, amount) &&
           r.Bool("adIsRelease", d.adIsRelease);
}

bool LayoutParser::Hud(const Json& value, const std::string& path, layout::Hud& h) {
    LayoutFieldReader r(value, path, error_, {"waiterPictures", "eventPictures", "signInCards"});
    if (!FixedEntries(r, "waiterPictures", h.waiterPictures,
                      [&](auto& v, auto& p, std::string& out) {
                          return LayoutFieldReader::ReadString(v, p, error_, out);
                      }) ||
        !FixedEntries(r, "eventPictures", h.eventPictures,
                      [this](auto& v, auto& p, auto& out) { return Icon(v, p, out); }) ||
        !r.Int("signInCards", h.signInCards))
        return false;
    return h.signInCards >= 1 || r.FailAt("signInCards", "the panel needs at least one card");
}

bool LayoutParser::Save(const Json& value, const std::string& path, layout::SaveDefaults& s) {
    LayoutFieldReader r(value, path, error_,
                        {"shop", "shopPrice", "areaOne", "areaTwo", "counterOne", "counterTwo",
                         "waiterOne", "waiterTwo"});
    // The arrays are taken at whatever length the file gives them. How long they must be depends
    // on the ids used by the shops, so CheckSave measures them once the whole layout is known.
    return r.Bools("shop", s.shop) && r.Ints("shopPrice", s.shopPrice) &&
           r.Ints("areaOne", s.areaOne) && r.Ints("areaTwo", s.areaTwo) &&
           r.Ints("counterOne", s.counterOne) && r.Ints("counterTwo", s.counterTwo) &&
           r.Bools("waiterOne", s.waiterOne) && r.Bools("waiterTwo", s.waiterTwo);
}

bool LayoutParser::Parse(const Json& root, std::string& error, layout::Layout& layout) {
    LayoutFieldReader r(
        root, "", error,
        {"version", "world", "camera", "layers", "models", "keeper", "waiterRig", "customerRig",
         "customerTemplates", "gameManager", "shops", "blindBoxes", "dataManager", "hud", "save"});
    // The version is settled before any section is opened, so a file of another version gets a
    // message about its version and not about some field that changed between the two.
    if (!r.Int("version", layout.version)) return false;
    if (layout.version != 1)
        return r.FailAt("version",
                        "this game reads version 1, not " + std::to_string(layout.version));
    // Parse is static, but the section functions are members, so one parser is made here around
    // the caller's error string and used for the whole document.
    LayoutParser s(error);
    // These two helpers tie a key, a destination and a member function together: `section` for a
    // single object, `list` for an array of them. A new section needs a field in the layout, a key
    // in the list above and one line in the chain below.
    auto section = [&](std::string_view key, auto& out, auto member) {
        return r.Object(
            key, [&](const Json& v, const std::string& p) { return (s.*member)(v, p, out); });
    };
    auto list = [&](std::string_view key, auto& out, auto member) {
        return Entries(r, key, out, [&](const Json& v, const std::string& p, auto& entry) {
            return (s.*member)(v, p, entry);
        });
    };
    // The order of the chain decides which problem is reported first when there are several. It
    // has no other effect, because names that point to other sections are not looked up here.
    // Shops go to ShopLayoutParser, which gets the same error string.
    return section("world", layout.world, &LayoutParser::World) &&
           section("camera", layout.camera, &LayoutParser::Camera) &&
           section("layers", layout.layers, &LayoutParser::Layers) &&
           list("models", layout.models, &LayoutParser::Model) &&
           section("keeper", layout.keeper, &LayoutParser::Keeper) &&
           section("waiterRig", layout.waiterRig, &LayoutParser::WaiterRig) &&
           section("customerRig", layout.customerRig, &LayoutParser::CustomerRig) &&
           list("customerTemplates", layout.customerTemplates, &LayoutParser::Template) &&
           section("gameManager", layout.gameManager, &LayoutParser::GameManager) &&
           Entries(r, "shops", layout.shops,
                   [&](const Json& v, const std::string& p, layout::Shop& shop) {
                       return ShopLayoutParser::Parse(v, p, error, shop);
                   }) &&
           list("blindBoxes", layout.blindBoxes, &LayoutParser::BlindBox) &&
           section("dataManager", layout.dataManager, &LayoutParser::DataManager) &&
           section("hud", layout.hud, &LayoutParser::Hud) &&
           section("save", layout.save, &LayoutParser::Save);
}
