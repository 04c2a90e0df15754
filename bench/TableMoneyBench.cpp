// The writes of the coins on the money tables: a payment landing on its table, and a coin
// reaching the keeper, which moves its gold from the table to the balance in one write.
#include <benchmark/benchmark.h>

#include "bench/MoneyStores.h"
#include "game/customers/TableMoney.h"

namespace {

using bench::MeasureSteps;
using bench::MoneyStores;

// A served customer's four coins land on the Hospital's table.
void BM_PaymentLandsOnTheTable(benchmark::State& state) {
    MoneyStores stores;
    MeasureSteps(state, [] { TableMoney::Dropped(0, 4, 12); });
}
BENCHMARK(BM_PaymentLandsOnTheTable);

// One coin reaches the keeper: the balance and the table's coins and gold, in one transaction.
// (Before the tables were stored, a coin wrote the balance alone: BM_AddGoldCoinNum.)
void BM_CoinReachesTheKeeper(benchmark::State& state) {
    MoneyStores stores;
    TableMoney::Dropped(0, 1'000'000, 3'000'000);
    MeasureSteps(state, [] { TableMoney::Collected(0, 3); });
}
BENCHMARK(BM_CoinReachesTheKeeper);

}  // namespace
