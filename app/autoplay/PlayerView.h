#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ScreenButtons.h"
#include "engine/math/Vector3.h"
#include "game/core/CommodityType.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class BuildControl;
class CommodityControl;
class Customer;
class PlayerManager;
class ResetControl;
class ServiceDeskControl;
class Table;

// What a player sees of the clinic, read from what is drawn: where things stand, which are shown,
// the animals' sickness marks and need bubbles, who lies on which bed, the coins on the tables,
// the price tags' labels, the gold counter, the buttons on screen. Nothing here reads a state a
// player could not see (no customer or waiter states, no stored arrays). A player also knows the
// shape of the clinic: the furniture's footprints give the spots to stand on.
class PlayerView {
  public:
    enum class Place { Floor, Carried, OnBed, WithWaiter };

    struct Animal {
        const engine::GameObject* object = nullptr;
        engine::Vector3 pos;
        Place place = Place::Floor;
        int shop = -1;                              // by its sickness mark; -1 once healed
        CommodityType need = CommodityType::NULL_;  // the same mark
        bool walking = false;
        bool asking = false;  // its need bubble shows (seated, waiting for its goods)
    };
    struct Bed {
        const ResetControl* bed = nullptr;
        engine::Vector3 pos;
        engine::Vector3 foot;  // the spot before its foot: serves it and no neighbour
        int shop = 0;
        bool open = false;
        const engine::GameObject* occupant = nullptr;
        CommodityType asks = CommodityType::NULL_;  // the occupant's bubble
    };
    struct Station {
        const CommodityControl* station = nullptr;
        engine::Vector3 spot;  // the middle of where one stands to be served
        CommodityType type = CommodityType::NULL_;
        int shop = 0;
        bool open = false;
    };
    struct MoneyTable {
        const Table* table = nullptr;
        engine::Vector3 pos;
        int shop = 0;
        bool open = false;
        int coins = 0;
    };
    struct Plot {
        const BuildControl* plot = nullptr;
        const engine::Collider* trigger = nullptr;
        std::string name;
        engine::Vector3 spot;  // the middle of its tag
        bool offered = false;  // its tag shows
        bool built = false;    // what it stands for shows
        int64_t price = 0;     // what its tag reads
    };
    struct Desk {
        const ServiceDeskControl* desk = nullptr;
        const engine::Collider* trigger = nullptr;
        engine::Vector3 spot;
        int shop = 0;
        bool open = false;
    };

    // Everything seen at one moment.
    struct Sight {
        engine::Vector3 keeper;
        int64_t gold = 0;                 // what the gold counter reads
        std::vector<CommodityType> tray;  // bottom first
        int animalsCarried = 0;
        int carriedShop = -1;  // the shop of the animal on top
        std::vector<Animal> animals;
        std::vector<Bed> beds;
        std::vector<Station> stations;
        std::vector<MoneyTable> tables;
        std::vector<Plot> plots;
        std::vector<Desk> desks;
        bool hiringOpen = false;           // the hiring dialog shows
        bool anyDialog = false;            // some dialog covers the clinic
        std::vector<std::string> dialogs;  // the paths of the dialogs on show
    };

    // Finds the clinic's fixed things once; false when the scene is not the clinic.
    bool Open(engine::Scene& scene);
    engine::Scene& Scene() const { return *scene_; }

    Sight Look();
    // The keeper's position now (cheaper than a whole look, for steering every frame).
    engine::Vector3 KeeperPosition() const;
    std::vector<ScreenButtons::Seen> Buttons() const;
    // The label of a UI text at `path`, or empty.
    std::string LabelAt(const std::string& path) const;

    // A gold amount as the HUD writes it ("1.23K"), read back; the lowest value the text
    // stands for.
    static int64_t ReadGold(const std::string& text);

  private:
    Animal See(const Customer& c) const;
    void RefreshAnimals();

    engine::Scene* scene_ = nullptr;
    PlayerManager* keeper_ = nullptr;
    std::vector<Bed> beds_;
    std::vector<Station> stations_;
    std::vector<MoneyTable> tables_;
    std::vector<Plot> plots_;
    std::vector<Desk> desks_;
    // Every customer object made so far; the pools make new ones now and then.
    std::vector<Customer*> customers_;
    int looksSinceRefresh_ = 0;
};
