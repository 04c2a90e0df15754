#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

// The "Main" scene as plain data, read from assets/layout/main.json by LoadLayout
// (LayoutLoader.h). Nothing here knows about scene objects: the scene builder turns it into them.
// The file format and the names the builder gives the objects are in assets/layout/README.md.
//
// Conventions: the floor is the x/z plane, +y is up, lengths are scene units, angles degrees.
// `yaw` turns about +y the way engine::Quaternion::Euler(0, yaw, 0) does (yaw 90 turns +z
// onto +x). Positions marked "world" are scene positions (y = 0 for things standing on the
// floor); "local" offsets are in the owner's frame, turned by the owner's yaw.
namespace layout {

using engine::Vector3;

// Same values as BuildingStates.
enum class PlotState { NotShow = 0, NeedGold = 1, Show = 2 };
// Same values as ShopType: the shop id of the shop of that kind.
enum class ShopKind { Hospital = 0, Bathe = 1 };
// Same values as CommodityType; the need index is the value minus 1.
enum class Commodity { Pill = 1, Potion = 2, Bath = 3, TakeABath = 4 };
enum class Shape { Box, Sphere, Cylinder, Capsule };
enum class ObstacleShape { Box, Circle };
// `Door` slides its leaves along its local x, `DoorVertical` along its local z.
enum class DoorKind { Door, DoorVertical };

inline constexpr int kNeedCount = 4;
inline constexpr int kShopCount = 2;
inline constexpr int kAreasPerShop = 5;

struct Colour {
    float r = 1, g = 1, b = 1;
};

// An axis-aligned rectangle of the floor.
struct Rect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    float Width() const { return maxX - minX; }
    float Depth() const { return maxZ - minZ; }
    bool Contains(float x, float z, float slack = 1e-3f) const {
        return x >= minX - slack && x <= maxX + slack && z >= minZ - slack && z <= maxZ + slack;
    }
    bool Contains(const Rect& o, float slack = 1e-3f) const {
        return Contains(o.minX, o.minZ, slack) && Contains(o.maxX, o.maxZ, slack);
    }
};

// A box in its owner's frame: centre (local) and edge lengths along the owner's axes.
struct Volume {
    Vector3 center;
    Vector3 size;
};

// One primitive of a low-poly model, in the model's frame: origin on the floor, +z forward.
struct Part {
    std::string name;  // node name when something looks the part up ("Face01", "Lid"); else empty
    Shape shape = Shape::Box;
    // Box: edge lengths. Sphere: diameters (an ellipsoid). Cylinder and capsule: diameters on x
    // and z, full height on y (the capsule's caps included).
    Vector3 size;
    Vector3 offset;    // centre of the primitive
    Vector3 rotation;  // Euler angles, applied as engine::Quaternion::Euler
    Colour colour;
    std::string joint;  // the joint the part turns with ("Body/LeftArm"); empty: the model itself
};

// A pivot of an animated model: an object of its own at `pivot` (in the model's frame, like the
// parts' offsets) that its parts and child joints turn about. `path` names it below the model,
// "Body/LeftArm" being the joint "LeftArm" under the joint "Body", which comes first.
struct Joint {
    std::string path;
    Vector3 pivot;
};

struct Model {
    std::string name;
    std::vector<Joint> joints;  // parents before their children; empty for a rigid model
    std::vector<Part> parts;
};

// ---- World geometry: physics and navigation ----

struct Floor {
    std::string name;
    Rect rect;
    Colour colour;
};

// A straight wall between two floor points; `openings` names the doors cut into it.
struct Wall {
    std::string name;
    Vector3 from, to;  // world, y = 0
    float thickness = 0, height = 0;
    Colour colour;
    std::vector<std::string> openings;
};

struct Obstacle {
    std::string name;
    ObstacleShape shape = ObstacleShape::Box;
    Vector3 center;    // world, y = 0
    float yaw = 0;     // box only
    Vector3 size;      // box: width (x), height (y), depth (z); circle: only y (height) is used
    float radius = 0;  // circle only
    Colour colour;
};

// A sliding double door. The object carries `Door` or `DoorVertical` with its leaves "Left" and
// "Right"; value1..value4 are the leaves' local coordinates along the slide axis.
struct Door {
    std::string name;  // the object name; "DoorMiddle" also drops the keeper's animals
    DoorKind kind = DoorKind::Door;
    Vector3 position;  // world, centre of the opening
    float yaw = 0;
    float width = 0;  // width of the opening cut into its wall
    Volume trigger;
    Vector3 leafSize;
    Colour leafColour;
    float value1 = 0, value2 = 0;  // left and right leaf when open
    float value3 = 0, value4 = 0;  // left and right leaf when closed
};

struct World {
    std::vector<Floor> floors;
    std::vector<Wall> walls;
    std::vector<Obstacle> obstacles;
    std::vector<Door> doors;
};

// ---- Camera and render layers ----

// The normal view: a rig that follows the keeper from behind and above, looking along +z.
struct FollowCamera {
    float fovY = 50;
    float pitch = 55;           // degrees below the horizon
    float distance = 36;        // from the look-at point
    Vector3 lookAtOffset;       // look-at point relative to the keeper
    float followSharpness = 6;  // 1/s; higher follows more tightly
    float nearPlane = 0.5f, farPlane = 150;
};

// The blind box close-up rig, in the box's frame.
struct CloseUpCamera {
    Vector3 offset;
    Vector3 lookAt;
    float fovY = 40;
};

// Render layers of the objects that the blind box close-up hides (layers 9, 12, 13 and 14).
struct Layers {
    int keeper = 9;
    int customers = 12;
    int waiters = 13;
    int worldUi = 14;  // price tags, station rings, need bubbles
};

// ---- Characters ----

// Navigation agent settings; the walking speed itself is fixed in code (5, or 9 while sped up).
struct Agent {
    float radius = 0.4f, height = 1.2f;
    float acceleration = 30, angularSpeed = 720, stoppingDistance = 0.1f;
};

// The keeper: object tagged "Player" with children "Mode" (the model), "Content" (carry node)
// and "tray"; the money point and the "+$" label are children too.
struct Keeper {
    std::string model;
    Vector3 position;  // world start position
    float yaw = 0;
    float serveRadius = 2.5f;
    float bodyRadius = 0.45f, bodyHeight = 2.2f;
    Vector3 content;  // local: the carry node
    std::string trayModel;
    Vector3 trayOffset;  // local
    Vector3 moneyPoint;  // local: where collected coins fly to
    Vector3 moneyText;   // local: the "+$" label
};

// What every waiter object has besides its model (chosen per shop).
struct WaiterRig {
    Agent agent;
    Vector3 content;  // local "Content"
    std::string trayModel;
    Vector3 trayOffset;  // local "tray"
};

// What every customer template has besides its own shape.
struct CustomerRig {
    Agent agent;
    float colliderRadius = 0.8f, colliderHeight = 1.4f;  // the trigger capsule the keeper enters
    std::array<std::string, kNeedCount> effects;         // model of each effect node, by need index
};

// An animal customer template (tagged "Customer"). Its object name names its pools.
struct CustomerTemplate {
    std::string name;
    std::vector<Part> parts;  // under "Mode/Mesh"; exactly one is "Face01", the face renderer
    Vector3 target;           // local "Target", where delivered commodities fly to
    Vector3 canvas;           // local "Canvas" (pick-up ring "Progress")
    Vector3 need;             // local "Need" (bubble, with the need icon)
    Vector3 effectAnchor;     // local origin of the effect nodes
};

struct FaceMaterial {
    std::string name;
    Colour colour;
    std::string expression;  // how the face is drawn: sick, dizzy, dirty, itchy, happy, relaxed
};

// A flat picture drawn from a shape name and two colours.
struct Icon {
    std::string shape;  // pill, drop, wave, bubbles, bolt, coins, bag
    Colour colour;
    Colour background;
};

// Scene data of GameManager that is not a per-shop node (those come from the shops).
struct GameManagerData {
    std::array<float, kNeedCount> commodityHeight{};  // by need index
    float customerHeight = 0;
    std::array<std::string, kNeedCount> commodityModels;  // commodity templates, by need index
    std::string coinModel;                                // the money template (carries Price)
    std::string streamerModel;                            // the celebration effect, pool "streamer"
    std::vector<std::string> animals;  // customer template names: the `animal` array, in order
    std::array<FaceMaterial, kNeedCount> faceMaterials;        // `_Materials`, in its entry order
    std::array<FaceMaterial, kShopCount> servedFaceMaterials;  // `_materials`, by shop id
    std::array<Icon, kNeedCount> commodityIcons;               // `commodityIcons`, by need index
};

// ---- Plots and shops ----

// What every plot (BuildControl) carries.
struct Plot {
    PlotState state = PlotState::NotShow;  // the editor-set state
    int price = 0;                         // requiredCost: the full price
    int index = 0;                         // its own slot in shopPrice
    Vector3 position;                      // world: where the price tag stands
    float yaw = 0;
    Volume trigger;                  // where the keeper stands to pay
    std::optional<Volume> collider;  // blocks the keeper until the plot is unlocked
};

// A counter plot; its "Mode" holds one bed or bath pot, placed at the plot's position.
struct Counter {
    int id = 0;
    Plot plot;
    Vector3 seat;   // local to the bed: child 0, where the seated customer sits
    Vector3 stand;  // local to the bed: child 1, where a waiter stops
    Vector3 exit;   // local to the bed: the exit node where a served customer gets up
};

// A model placed for looks, optionally solid.
struct Decor {
    std::string model;
    Vector3 position;  // world
    float yaw = 0;
    std::optional<Volume> collider;
};

struct Area {
    int id = 0;
    Plot plot;
    Rect bounds;  // the floor this area adds; its counters stand inside
    Colour floorColour;
    std::vector<int> nextAreas;  // area ids of the same shop offered on unlock
    std::vector<Counter> counters;
    std::vector<Decor> decor;  // shown with the area's "Mode"
};

// A waiting spot (`Wait`) with the seat that belongs to it; the fourth spot is the overflow spot
// and has no seat.
struct WaitingSpot {
    Vector3 position;             // world
    std::optional<Vector3> seat;  // world, y = seat height
};

struct Station {
    Commodity commodity = Commodity::Pill;
    std::string model;
    Vector3 position;  // world
    float yaw = 0;
    Volume collider;    // solid
    Volume trigger;     // where the keeper stands to collect
    Vector3 display;    // local "Mode": where a new commodity appears
    Vector3 ring;       // local "Canvas" with the "Progress" ring
    Vector3 pickPoint;  // local: where a waiter takes a commodity (a child of the station)
};

struct MoneyTable {
    std::string model;
    Vector3 position;  // world
    float yaw = 0;
    Volume collider;             // the keeper touches it to collect
    Vector3 money;               // local: the money node; coins start here and lie under it
    Vector3 temporary;           // local: temporaryContent
    std::vector<Vector3> slots;  // local: the slot markers (children of the slot node)
};

struct ServiceDesk {
    std::string model;
    Vector3 position;  // world
    float yaw = 0;
    Volume collider;
    Volume trigger;  // the keeper walks onto it to open the hiring dialog
};

// One hire slot: the waiter object of slot `id`, its price and its home.
struct WaiterSlot {
    int id = 0;
    int price = 0;
    Vector3 home;  // world: where the waiter stands when created
    float yaw = 0;
};

struct Shop {
    ShopKind shopType = ShopKind::Hospital;
    int id = 0;
    Plot plot;                 // the shop plot (ShopControl)
    Rect bounds;               // the shop's interior
    std::string counterModel;  // the bed or pot of every counter of this shop
    std::string waiterModel;
    std::vector<Vector3> spawnPoints;       // world: the shop's `pos` (ShopState)
    std::vector<WaitingSpot> waitingSpots;  // `customerPos` with `customerSitPos` (ShopState)
    Vector3 till;                           // world
    MoneyTable moneyTable;
    ServiceDesk serviceDesk;
    std::vector<Station> stations;
    std::vector<WaiterSlot> waiters;
    std::vector<Vector3> hangOutSpots;  // world
    std::vector<Decor> decor;           // shown with the shop's "Mode"
    std::vector<Area> areas;
    // Ids of its areas that the shop's unlock offers (UnlockOffer): areas behind the shop's own
    // blocker, which no other area offers.
    std::vector<int> offers;
};

// ---- Engagement, HUD, saved defaults ----

struct BlindBox {
    std::string model;  // placed at "Mode/Box"
    Vector3 position;   // world
    float yaw = 0;
    int cost = 0;
    Volume collider;
    Volume trigger;
    CloseUpCamera closeUp;
};

struct DataManagerData {
    std::array<int, 4> dailyReward{};
    std::array<int, 4> dailyGoals{};  // must be 1, 50, 1, 5
    bool adIsRelease = false;
};

struct Hud {
    std::array<std::string, kShopCount>
        waiterPictures;                 // model drawn as each shop's waiter picture
    std::array<Icon, 3> eventPictures;  // by EventType
    int signInCards = 3;
};

// The scene arrays of Save: what a first launch starts with.
struct SaveDefaults {
    std::vector<bool> shop;
    std::vector<int> shopPrice;
    std::vector<int> areaOne, areaTwo;
    std::vector<int> counterOne, counterTwo;
    std::vector<bool> waiterOne, waiterTwo;
};

struct Layout {
    int version = 1;
    World world;
    FollowCamera camera;
    Layers layers;
    std::vector<Model> models;
    Keeper keeper;
    WaiterRig waiterRig;
    CustomerRig customerRig;
    std::vector<CustomerTemplate> customerTemplates;
    GameManagerData gameManager;
    std::vector<Shop> shops;
    std::vector<BlindBox> blindBoxes;
    DataManagerData dataManager;
    Hud hud;
    SaveDefaults save;
};

// Lookups for the builder; each returns null when the name or id is absent.
inline const Model* FindModel(const Layout& layout, std::string_view name) {
    for (const Model& m : layout.models)
        if (m.name == name) return &m;
    return nullptr;
}

inline const CustomerTemplate* FindTemplate(const Layout& layout, std::string_view name) {
    for (const CustomerTemplate& t : layout.customerTemplates)
        if (t.name == name) return &t;
    return nullptr;
}

inline const Shop* FindShop(const Layout& layout, int id) {
    for (const Shop& s : layout.shops)
        if (s.id == id) return &s;
    return nullptr;
}

}  // namespace layout
