/*
 * Plays the "Main" scene for a set number of fixed frames. On every sixth frame Look refreshes the
 * sight and the reach map, then advances the running errand or picks the next one; between looks
 * the runner keeps steering on each frame. The player chooses jobs, which are queues of errands,
 * and the runner carries them out one at a time. The report watches after each game frame and is
 * written once the loop is over.
 */
#include "app/autoplay/Autoplay.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/text/PrintableText.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr int kBarWidth = 30;
// A progress line every this many game seconds.
constexpr double kProgressSeconds = 60;

}  // namespace

// Members are built in the order the header declares them, so view_, map_, pilot_ and taps_ must
// stay declared ahead of player_ and runner_, which are given them.
Autoplay::Autoplay(engine::SceneManager& scenes, Options options)
    : scenes_(scenes),
      options_(std::move(options)),
      taps_(HudTaps::Standard(options_.events)),
      player_(map_, taps_),
      runner_(view_, map_, pilot_) {
    runner_.onHiringSeen = [this](int shop, int slot, int64_t price, bool hired) {
        player_.SawHiring(shop, slot, price, hired);
    };
}

int Autoplay::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    // A run without a window has no input of its own: the bot's fingers press through this.
    std::unique_ptr<engine::EventSystem> ownEvents;
    if (!engine::EventSystem::Current()) ownEvents = std::make_unique<engine::EventSystem>();
    if (!scenes_.LoadScene("Main")) return 1;
    scenes_.Frame(0);
    engine::Scene* scene = scenes_.ActiveScene();
    if (!scene || !view_.Open(*scene) || !pilot_.Open(*scene)) {
        engine::Log::Error("autoplay: the clinic has no keeper or no joystick to play with");
        return 1;
    }
    map_.Refresh(*scene, view_.Look());
    taps_.SetScene(scene);
    report_.Begin(*scene);

    // The length is fixed in frames, not wall time: 2 minutes are 7200 frames however fast they
    // run.
    const int64_t frames = std::llround(options_.minutes * 60 / kFrameSeconds);
    double nextProgress = kProgressSeconds;
    for (int64_t frame = 0; frame < frames; ++frame) {
        const double now = frame * kFrameSeconds;
        if (frame % kFramesPerLook == 0) Look(now);
        runner_.Steer(now);
        scenes_.Frame(static_cast<float>(kFrameSeconds));
        const double after = (frame + 1) * kFrameSeconds;
        report_.Frame(after, map_);
        // The last frame is left out because the closing "(done)" line covers it.
        if (!options_.quiet && after >= nextProgress && frame + 1 < frames) {
            Progress(after, false);
            nextProgress += kProgressSeconds;
        }
    }
    pilot_.Lift();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report_.End(frames * kFrameSeconds, wall);
    if (!options_.quiet) Progress(frames * kFrameSeconds, true);
    return WriteReport() ? 0 : 1;
}

// One look does at most one thing: step the running errand, wait out the reaction time, or begin
// an errand. Ending one and beginning the next never share a look.
void Autoplay::Look(double now) {
    PlayerView::Sight sight = view_.Look();
    map_.Refresh(view_.Scene(), sight);
    if (running_) {
        ErrandRunner::Status status = runner_.Step(sight, now);
        if (status == ErrandRunner::Status::Running) return;
        if (status == ErrandRunner::Status::Failed) {
            // The rest of the job is dropped with the failed errand, and the player is told which
            // one failed so that its next choice can take it into account.
            player_.Failed(runner_.Current(), now);
            job_.clear();
        } else {
            job_.pop_front();
        }
        running_ = false;
        // The source holds for the whole job, so gold that arrives during its later errands is
        // still booked to the tap.
        if (job_.empty()) report_.SetRewardSource(nullptr);
        readyAt_ = now + kReactionSeconds;
        return;
    }
    if (now < readyAt_) return;
    if (job_.empty()) {
        std::vector<Errand> next = player_.Next(sight, view_.Buttons(), now);
        job_.assign(next.begin(), next.end());
        // The reward that a tap starts is booked to the feature it came from.
        const HudTaps::Rule* tapped = taps_.LastPressed();
        // Only a press made at this very look counts; an older one would claim the gold of an
        // unrelated job.
        if (tapped && taps_.LastPressedAt() == now) report_.SetRewardSource(&tapped->source);
    }
    runner_.Begin(job_.front(), sight, now);
    running_ = true;
}

void Autoplay::Progress(double now, bool last) const {
    const double total = options_.minutes * 60;
    // At 300 s of a 10 minute run this is 30 * 0.5 = 15 marks, and the resize below adds 15 dots.
    const int filled = total > 0 ? static_cast<int>(kBarWidth * std::min(1.0, now / total)) : 0;
    std::string bar(filled, '#');
    bar.resize(kBarWidth, '.');
    engine::Log::Info("autoplay: %5.1f/%.0f min [%s] gold %lld, plots %d/%d%s", now / 60,
                      options_.minutes, bar.c_str(), static_cast<long long>(report_.Balance()),
                      report_.Unlocked(), report_.Plots(), last ? " (done)" : "");
}

bool Autoplay::WriteReport() const {
    if (options_.report.empty()) return true;
    std::ofstream out(options_.report);
    nlohmann::json report = report_.ToJson();
    report["seed"] = options_.seed;
    report["minutes"] = options_.minutes;
    out << report.dump(1) << '\n';
    // Closing flushes what is still buffered, so the check below catches a late write error as
    // well as a file that did not open.
    out.close();
    if (!out) {
        engine::Log::Error("autoplay: cannot write the report \"%s\"",
                           engine::PrintableText(options_.report).c_str());
        return false;
    }
    return true;
}
