#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

// The clinic's progress arrays: which shops, areas and counters are unlocked or offered, what
// each plot still costs, which waiters are hired. The scene sets their contents; the stored
// arrays replace them when the scene is created.
class Save : public engine::Component {
  public:
    static inline Save* instance = nullptr;

    std::vector<bool> shop;
    std::vector<int32_t> shopPrice;
    std::vector<int32_t> areaOne;
    std::vector<int32_t> areaTwo;
    std::vector<int32_t> counterOne;
    std::vector<int32_t> counterTwo;
    std::vector<bool> waiterOne;
    std::vector<bool> waiterTwo;

    int ExecutionOrder() const override { return -101; }

    // Stores all eight arrays, as one write.
    void SaveDate();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
