#pragma once

#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks, played as one tween. Each nested tween sits at a start
// time and takes its span (its delay plus all its loops); the sequence lasts until its last
// item ends, or longer after AppendInterval. The sequence's own ease and loops act on the
// whole timeline.
//
// Played forwards, time is cut at every item's start and end, so nested completions and
// callbacks run in time order (items at the same time in the order they were added). Played
// backwards (Yoyo loops, rewinds, Goto), items are only moved, without callbacks, last-added
// first, so that the earliest tween of a property has the last word.
class SequenceCore : public TweenCore {
  public:
    SequenceCore();

    // Building; only before the sequence first plays (false and a message otherwise).
    bool Insert(float time, std::shared_ptr<TweenCore> tween);
    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool AppendInterval(float seconds);
    bool InsertCallback(float time, Callback fn);
    bool AppendCallback(Callback fn);

    void Rewind() override;

  protected:
    void CaptureStart() override {}
    void Apply(float eased, int loopIndex, bool fire) override;

  private:
    struct Item {
        float start = 0;
        float end = 0;
        std::shared_ptr<TweenCore> tween;    // or
        std::shared_ptr<Callback> callback;  // a callback at `start`
        float local = 0;                     // the item's own time as last shown
        bool entered = false;                // reached in the current run
    };

    bool CanBuild(const char* what) const;
    bool Add(Item item);
    // Forwards with callbacks, from sequence time `from` (kBeforeStart before the first step of
    // a run) to `to`. False when a callback stopped or moved the sequence.
    bool AdvanceItems(float from, float to, unsigned run);
    // Moves every item to sequence time `time`, no callbacks.
    void SeekItems(float time, bool backwards);

    std::vector<Item, PoolAllocator<Item>> items_;
    float cursor_ = 0;     // where Append puts the next item: the end of the timeline
    float lastStart_ = 0;  // where Join puts the next item
    float lastTime_;       // the sequence time last shown
    int lastLoop_ = 0;
};

}  // namespace engine
