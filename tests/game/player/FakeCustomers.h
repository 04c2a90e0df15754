#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/player/CustomerLink.h"

namespace keepertest {

// Stand-ins for a bed and a seated or carried customer: just the records the keeper reads and
// writes, so the keeper's own rules are tested apart from the customers' behaviour.
class FakeBed : public engine::Component {
  public:
    CommodityType need = CommodityType::NULL_;
    bool occupied = true;
};

class FakeCustomer : public engine::Component {
  public:
    bool waitingForGoods = true;
};

// Records every call, in order, as "Call name".
class FakeLink : public CustomerLink {
  public:
    std::vector<std::string> log;

    FakeLink() { CustomerLink::Install(this); }
    ~FakeLink() override { CustomerLink::Install(nullptr); }

    CommodityType OpenNeed(engine::GameObject& bed) override {
        FakeBed* b = bed.GetComponent<FakeBed>();
        return b ? b->need : CommodityType::NULL_;
    }
    bool WaitsForGoods(engine::GameObject& customer) override {
        FakeCustomer* c = customer.GetComponent<FakeCustomer>();
        return c && c->waitingForGoods;
    }
    void BeginHandOver(engine::GameObject& bed, engine::GameObject& customer) override {
        bed.GetComponent<FakeBed>()->need = CommodityType::NULL_;
        customer.GetComponent<FakeCustomer>()->waitingForGoods = false;
        Note("Begin", customer);
    }
    void FreeBed(engine::GameObject& bed) override {
        bed.GetComponent<FakeBed>()->occupied = false;
        Note("FreeBed", bed);
    }
    void ReceiveGoods(engine::GameObject& customer) override { Note("Receive", customer); }
    void ReleaseWaiter(engine::GameObject& customer) override { Note("ReleaseWaiter", customer); }
    void PutDown(engine::GameObject& animal) override {
        animal.transform->SetParent(nullptr, true);
        Note("PutDown", animal);
    }
    void RestoreCollider(engine::GameObject& animal) override {
        animal.GetComponent<engine::Collider>()->SetEnabled(true);
        Note("Collider", animal);
    }

  private:
    void Note(const char* what, engine::GameObject& go) {
        log.push_back(std::string(what) + " " + go.Name());
    }
};

// A bed tagged "Bed" at `at` with a seated customer named `customer` (its "Target" 1 above it).
inline engine::GameObject* AddBed(engine::Scene& s, const std::string& name,
                                  const std::string& customer, engine::Vector3 at) {
    engine::GameObject* bed = s.CreateObject(name);
    bed->tag = "Bed";
    bed->transform->SetPosition(at);
    engine::BoxShape box;
    box.size = {1, 1, 1};
    bed->AddComponent<engine::Collider>()->shape = box;
    bed->AddComponent<FakeBed>();
    engine::GameObject* seat = s.CreateObject("Seat", bed->transform);
    engine::GameObject* c = s.CreateObject(customer, seat->transform);
    c->AddComponent<FakeCustomer>();
    s.CreateObject("Target", c->transform)->transform->SetLocalPosition({0, 1, 0});
    return bed;
}

// A carried animal: a customer-like object whose trigger the keeper switched off.
inline engine::GameObject* MakeAnimal(engine::Scene& s, const std::string& name) {
    engine::GameObject* animal = s.CreateObject(name);
    auto* collider = animal->AddComponent<engine::Collider>();
    engine::SphereShape sphere;
    sphere.radius = 0.5f;
    collider->shape = sphere;
    collider->isTrigger = true;
    collider->SetEnabled(false);
    return animal;
}

}  // namespace keepertest
