#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "app/autoplay/Errand.h"
#include "app/autoplay/HudTaps.h"
#include "app/autoplay/PlayerView.h"

class ReachMap;

// A steady player's choices, not an optimal player's: with animals in its arms it seats them, with
// a tray it serves whoever asks for what it carries; otherwise it saves for what is worth the most
// per gold among the plots it can walk to and the waiters it has seen (Goals) and buys it, collects
// a table when that lets it buy, brings the waiting animals of the busier shop to free beds
// (several at once) and then fetches what the lying ones ask for (all of it in one round), collects
// the tables, and once looks at each open shop's hiring dialog to learn the waiters' prices. The
// HUD's own taps (HudTaps) come between errands.
class SteadyPlayer {
  public:
    SteadyPlayer(const ReachMap& map, HudTaps& taps) : map_(map), taps_(taps) {}

    // The next job: errands to do in order. Never empty.
    std::vector<Errand> Next(const PlayerView::Sight& sight,
                             const std::vector<ScreenButtons::Seen>& buttons, double now);

    // A job's errand failed: its target is left alone for a while.
    void Failed(const Errand& errand, double now);
    // What the hiring dialog showed.
    void SawHiring(int shop, int slot, int64_t price, bool hired);

  private:
    struct Waiter {
        int64_t price = 0;
        bool hired = false;
    };

    bool Resting(const void* target, double now) const;
    std::vector<Errand> SeatCarried(const PlayerView::Sight& s) const;
    std::vector<Errand> ServeTray(const PlayerView::Sight& s, double now) const;
    // Something the player can spend gold on now: its price, what it is worth to the player, and
    // the job that buys it. Plots and waiters today; the engagement features add theirs.
    struct Goal {
        int64_t price = 0;
        double worth = 1;
        std::vector<Errand> job;
    };
    std::vector<Goal> Goals(const PlayerView::Sight& s, double now) const;
    // The goal worth the most per gold, or null.
    static const Goal* Best(const std::vector<Goal>& goals);
    std::vector<Errand> CollectFor(const PlayerView::Sight& s, int64_t price) const;
    std::vector<Errand> Work(const PlayerView::Sight& s, double now) const;
    std::vector<Errand> PickUpAndSeat(const PlayerView::Sight& s, int shop, int count,
                                      double now) const;
    std::vector<Errand> FetchAndServe(const PlayerView::Sight& s, int shop, double now) const;
    std::vector<Errand> CollectAny(const PlayerView::Sight& s) const;
    std::vector<Errand> LookAtHiring(const PlayerView::Sight& s) const;

    const ReachMap& map_;
    HudTaps& taps_;
    double dialogSince_ = -1;  // since when a dialog the player did not open has been showing
    std::array<std::vector<Waiter>, 2> waiters_;  // by shop, as the hiring dialog showed them
    std::map<const void*, double> resting_;       // targets of failed errands, until when
};
