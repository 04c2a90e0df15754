// The bot playing an hour of game time from a fresh start, as fast as one core allows: game
// seconds played per wall second (the game's own clock of the run, without the start-up).
//   taskset -c 3 build/bench/benchmarks --benchmark_filter=Autoplay
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr double kGameMinutes = 60;

void BM_AutoplayHour(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("autoplay-bench-" + std::to_string(getpid()));
    double wall = 0;
    int runs = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path report = dir / "report.json";
        const std::string command = std::string("SDL_AUDIODRIVER=dummy \"") + CRITTER_CLINIC_EXE +
                                    "\" --headless --autoplay " +
                                    std::to_string(static_cast<int>(kGameMinutes)) +
                                    " --seed 1 --quiet --data-dir \"" + (dir / "data").string() +
                                    "\" --report \"" + report.string() + "\"";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the bot's run failed");
            break;
        }
        std::ifstream in(report);
        const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
        if (!r.is_object() || !r["wallSeconds"].is_number()) {
            state.SkipWithError("the bot's report has no wallSeconds");
            break;
        }
        wall += r["wallSeconds"].get<double>();
        ++runs;
    }
    fs::remove_all(dir);
    if (runs > 0 && wall > 0)
        state.counters["gameSecondsPerWallSecond"] = runs * kGameMinutes * 60 / wall;
}
BENCHMARK(BM_AutoplayHour)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
