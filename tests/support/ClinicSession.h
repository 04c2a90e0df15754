#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
class SceneManager;
class Transform;
}  // namespace engine
class ResetControl;

namespace testsupport {

// The real "Main" scene on a data folder of its own, played headless in frames of 1/60 s with
// a fixed seed, so every run is the same session.
//
// A fresh clinic is a first launch: nothing bought, the opening wave of the first counters
// arriving, the keeper standing at its start. A serving clinic is the full clinic: every plot
// bought, every waiter hired and at work, and a script that plays beside them as a busy keeper
// would: a customer waiting in the queue that no waiter has claimed goes to the first free bed
// or pot of its shop, a seated one no waiter serves is served `serviceSeconds` later (walks to
// the till, pays, leaves and is replaced), and every `collectSeconds` the keeper steps onto
// one of the two money tables, alternately, collects what lies there and goes back to where it
// started. With `crowd` set, more customers are sent to the queues until that many are in play.
//
// Step() runs the script and then the frame; Frame() alone is the game's own work, what the
// benchmarks time and the allocation checks count.
class ClinicSession {
  public:
    struct Options {
        bool everyPlotBought = true;
        bool serve = true;    // the script seats and serves customers
        bool collect = true;  // the script collects the money tables
        float serviceSeconds = 4;
        float collectSeconds = 10;
        int crowd = 0;
        bool waitersHired = true;
        std::uint32_t seed = 11;
    };

    explicit ClinicSession(const Options& options);
    ~ClinicSession();
    ClinicSession(const ClinicSession&) = delete;
    ClinicSession& operator=(const ClinicSession&) = delete;

    static Options Fresh();
    static Options Serving();
    // Every plot bought and the four waiters at work; the script only collects the tables.
    // (Serving() has the waiters too, with the script's keeper serving beside them.)
    static Options Staffed();
    // What a long-time player's save store holds: every plot bought, and with `waitersHired`
    // every waiter hired. Written into the open stores before "Main" loads.
    static void StoreEveryPlotBought(bool waitersHired);

    // A count that changes only when a pool makes something new: the objects of every object
    // pool and the blocks the engine's block pool took from the heap. A frame that changes it
    // (or follows one that did: new objects start then) may allocate; no other frame should.
    static std::size_t PoolGrowthMark();

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // The script's actions for this frame, then the frame.
    void Step() {
        Script();
        Frame();
    }
    void Script();
    void Frame();
    // Plays `seconds` of game time, script and frames.
    void Play(float seconds);

    engine::Scene& Scene() const { return *scene_; }
    // Customers in play (active), in every state.
    int Customers() const;
    int Served() const { return served_; }
    int Collections() const { return collections_; }

  private:
    void ServeBeds();
    void TopUpCrowd();
    void Collect();

    Options options_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::SceneManager> scenes_;
    engine::Scene* scene_ = nullptr;
    std::vector<ResetControl*> beds_;
    std::vector<int> bedShop_;
    std::vector<float> seatedFor_;
    engine::Transform* keeper_ = nullptr;
    engine::Vector3 home_;  // where the keeper starts, and waits between collections
    std::vector<engine::Transform*> tables_;
    float sinceCollect_ = 0;
    int nextTable_ = 0;
    int nextCrowdShop_ = 0;
    int served_ = 0;
    int collections_ = 0;
    bool atTable_ = false;
    std::string error_;
};

}  // namespace testsupport
