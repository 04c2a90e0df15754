#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/MoneyStores.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/core/SaveWriter.h"

namespace {

using bench::MeasureSteps;
using bench::MoneyStores;

// One payment step as the plot writes it: the balance, the plot's remaining price and the other
// saved arrays, in one transaction.
void BM_PlotPaymentStep(benchmark::State& state) {
    MoneyStores stores;
    int32_t remaining = 1'000'000'000;
    MeasureSteps(state, [&] {
        SaveWriter::Change write;
        GameManager::Instance()->AddGoldCoinNum(-1);
        Save::instance->shopPrice[13] = --remaining;
        Save::instance->SaveDate();
    });
}
BENCHMARK(BM_PlotPaymentStep);

// For comparison: the balance alone, as a step stored it before the remaining price joined it.
void BM_PlotPaymentStepBalanceOnly(benchmark::State& state) {
    MoneyStores stores;
    MeasureSteps(state, [&] { GameManager::Instance()->AddGoldCoinNum(-1); });
}
BENCHMARK(BM_PlotPaymentStepBalanceOnly);

// For comparison: the same writes as two separate commits.
void BM_PlotPaymentStepUnbatched(benchmark::State& state) {
    MoneyStores stores;
    int32_t remaining = 1'000'000'000;
    MeasureSteps(state, [&] {
        GameManager::Instance()->AddGoldCoinNum(-1);
        Save::instance->shopPrice[13] = --remaining;
        Save::instance->SaveDate();
    });
}
BENCHMARK(BM_PlotPaymentStepUnbatched);

}  // namespace
