#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"

namespace bench {

// The managers of "Main" with the clinic's array sizes, on stores in a fresh folder, and a
// balance of a billion gold.
class MoneyStores {
  public:
    MoneyStores() {
        std::string pattern = std::filesystem::temp_directory_path() / "money-bench-XXXXXX";
        dir_ = mkdtemp(pattern.data());
        engine::Storage::Open(dir_);
        scenes_.RegisterScene("Main", [](engine::Scene& s) {
            engine::GameObject* managers = s.CreateObject("Managers");
            Save* save = managers->AddComponent<Save>();
            save->shop = {true, false};
            save->shopPrice.assign(24, 0);
            save->areaOne = {2, 1, 0, 0, 0};
            save->areaTwo = {1, 0, 0, 0, 0};
            save->counterOne = {2, 1, 0, 0, 0, 0};
            save->counterTwo.assign(6, 0);
            save->waiterOne = save->waiterTwo = {false, false};
            managers->AddComponent<GameManager>();
        });
        scenes_.LoadScene("Main");
        scenes_.Frame(0);
        GameManager::Instance()->AddGoldCoinNum(1'000'000'000);
    }
    ~MoneyStores() {
        engine::Storage::Close();
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path dir_;
    engine::SceneManager scenes_;
};

// Times each iteration and reports the slowest too: the average hides the occasional commit
// that checkpoints the log into the main file.
template <typename Step>
inline void MeasureSteps(benchmark::State& state, Step step) {
    double slowestUs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        step();
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        slowestUs = std::max(slowestUs, us);
    }
    state.counters["slowest_us"] = slowestUs;
}

}  // namespace bench
