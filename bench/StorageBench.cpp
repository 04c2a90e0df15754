#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SaveStore.h"
#include "game/core/Key.h"

namespace {

// A fresh folder on the same disk as the real data directory would be, removed afterwards.
class BenchDirectory {
  public:
    BenchDirectory() {
        std::string pattern = std::filesystem::temp_directory_path() / "storage-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    std::filesystem::path SaveFile() const { return path_ / "save.db"; }

  private:
    std::filesystem::path path_;
};

// Runs `write` once per iteration and also reports the slowest one and how many took over a
// millisecond: the average hides the occasional write that checkpoints the log into the main
// file (two fsyncs).
template <typename Write>
void MeasureWrites(benchmark::State& state, Write write) {
    double slowestUs = 0;
    int64_t overOneMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!write()) state.SkipWithError("write failed");
        double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        slowestUs = std::max(slowestUs, us);
        overOneMs += us > 1000 ? 1 : 0;
    }
    state.counters["slowest_us"] = slowestUs;
    state.counters["over_1ms"] = static_cast<double>(overOneMs);
}

// One collected coin: the balance written alone.
void BM_SaveSetInt(benchmark::State& state) {
    BenchDirectory dir;
    engine::SaveStore store(dir.SaveFile());
    int32_t gold = 0;
    MeasureWrites(state, [&] { return store.SetInt(Key::GoldCoinNum, ++gold); });
}
BENCHMARK(BM_SaveSetInt);

// One payment step on a plot: the balance and the plots' remaining prices, as one transaction.
void BM_SaveBatchIntAndArray(benchmark::State& state) {
    BenchDirectory dir;
    engine::SaveStore store(dir.SaveFile());
    std::vector<int32_t> prices(40, 1500);
    int32_t gold = 100000;
    MeasureWrites(state, [&] {
        engine::SaveStore::Batch batch(store);
        prices[7] -= 1;
        store.SetInt(Key::GoldCoinNum, --gold);
        store.SetIntArray(Key::ShopPrice, prices);
        return batch.Commit();
    });
}
BENCHMARK(BM_SaveBatchIntAndArray);

// Storing all eight progress arrays after an unlock, one transaction for all of them.
void BM_SaveEightArraysInOneBatch(benchmark::State& state) {
    BenchDirectory dir;
    engine::SaveStore store(dir.SaveFile());
    std::vector<bool> flags(8, false);
    std::vector<int32_t> prices(40, 1500), states(10, 1);
    int32_t step = 0;
    MeasureWrites(state, [&] {
        engine::SaveStore::Batch batch(store);
        ++step;
        prices[step % 40] = step;
        states[step % 10] = step % 3;
        flags[step % 8] = !flags[step % 8];
        bool ok = store.SetBoolArray(Key::Shop, flags) && store.SetIntArray(Key::ShopPrice, prices);
        for (const char* key : {Key::AreaOne, Key::AreaTwo, Key::CounterOne, Key::CounterTwo}) {
            ok = ok && store.SetIntArray(key, states);
        }
        ok = ok && store.SetBoolArray(Key::WaiterOne, flags) &&
             store.SetBoolArray(Key::WaiterTwo, flags);
        return batch.Commit() && ok;
    });
}
BENCHMARK(BM_SaveEightArraysInOneBatch);

void BM_SaveGetInt(benchmark::State& state) {
    BenchDirectory dir;
    engine::SaveStore store(dir.SaveFile());
    store.SetInt(Key::GoldCoinNum, 42);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Key::GoldCoinNum, 0));
}
BENCHMARK(BM_SaveGetInt);

}  // namespace
