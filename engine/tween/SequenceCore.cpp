/*
 * Plays a list of items, each a tween or a callback with a fixed start and end, from the single
 * clock of its TweenCore base. The building calls place items and keep the loop duration equal to
 * the end of the timeline. The base then calls Apply with eased progress, which becomes a sequence
 * time and goes to AdvanceItems for forward play with callbacks or to SeekItems for silent moves.
 * lastTime_ and lastLoop_ hold what was shown last, so each Apply depends on the one before it.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Sequence time before the first step of a run, so that items at time 0 count as reached.
constexpr float kBeforeStart = -1.f;
}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.f, Ease::Linear), lastTime_(kBeforeStart) {}

// AdvanceItems walks items_ while callbacks run, and adding to the vector then could invalidate
// its loop. Refusing to build once started rules that out.
bool SequenceCore::CanBuild(const char* what) const {
    if (IsKilled()) return false;
    if (HasStarted()) {
        Log::Warning("Sequence: %s after the sequence has started; ignored", what);
        return false;
    }
    return true;
}

bool SequenceCore::Insert(float time, std::shared_ptr<TweenCore> tween) {
    if (!CanBuild("adding a tween")) return false;
    if (!tween || tween.get() == this || tween->IsKilled()) {
        Log::Warning("Sequence: no live tween to add; ignored");
        return false;
    }
    if (tween->IsNested() || tween->HasStarted()) {
        Log::Warning(
            "Sequence: a tween already in a sequence or already playing cannot be "
            "added; ignored");
        return false;
    }
    if (std::isinf(tween->Duration(true))) {
        Log::Warning("Sequence: an endless tween plays its loop once inside a sequence");
        // Span() would count the endless loops once anyway, but the child itself would never
        // complete unless its loop count is cut too.
        tween->SetLoops(1, LoopType::Restart);
    }
    if (!(time >= 0.f)) time = 0.f;
    // Marked only after every check has passed, so a refused tween is not left nested.
    tween->MarkNested();
    Item item;
    item.start = time;
    item.end = time + tween->Span();
    item.tween = std::move(tween);
    return Add(std::move(item));
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    return Insert(cursor_, std::move(tween));
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    return Insert(lastStart_, std::move(tween));
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanBuild("adding an interval")) return false;
    if (!(seconds >= 0.f) || std::isinf(seconds)) {
        Log::Warning("Sequence: interval %g is not a time; ignored", seconds);
        return false;
    }
    // lastStart_ stays put: after an item from 0 to 1, an interval of 0.5 moves cursor_ to 1.5
    // while Join still uses 0.
    cursor_ += seconds;
    SetLoopDuration(cursor_);
    return true;
}

bool SequenceCore::InsertCallback(float time, Callback fn) {
    if (!CanBuild("adding a callback")) return false;
    if (!(time >= 0.f)) time = 0.f;
    Item item;
    item.start = time;
    item.end = time;
    item.callback = Wrap(std::move(fn));
    if (!item.callback) return false;
    return Add(std::move(item));
}

bool SequenceCore::AppendCallback(Callback fn) {
    return InsertCallback(cursor_, std::move(fn));
}

bool SequenceCore::Add(Item item) {
    lastStart_ = item.start;
    // An item inside the timeline must not shorten it: with cursor_ at 3, a span of 1 inserted at
    // 1 ends at 2 and cursor_ stays 3.
    cursor_ = std::max(cursor_, item.end);
    SetLoopDuration(cursor_);
    items_.push_back(std::move(item));
    return true;
}

void SequenceCore::Rewind() {
    // Make the base's rewind move the items backwards from wherever they are.
    lastLoop_ = 0;
    lastTime_ = std::numeric_limits<float>::max();
    TweenCore::Rewind();
    lastTime_ = kBeforeStart;
}

void SequenceCore::Apply(float eased, int loopIndex, bool fire) {
    const unsigned run = RunId();
    float target = std::clamp(eased, 0.f, 1.f) * Duration(false);
    if (loopIndex != lastLoop_) {
        bool yoyo = GetLoopType() == LoopType::Yoyo;
        // On an odd Yoyo loop lastTime_ is left at the end, so the falling targets count as
        // backwards: a quarter into loop 1 of a linear 2 s timeline, target is 1.5.
        bool forwardLoop = !yoyo || loopIndex % 2 == 0;
        if (forwardLoop) {
            // Restart and Incremental replay the timeline from its start; a Yoyo has already
            // come back to it.
            if (!yoyo) SeekItems(0.f, true);
            lastTime_ = kBeforeStart;
        }
        lastLoop_ = loopIndex;
    }
    if (fire && target > lastTime_) {
        AdvanceItems(lastTime_, target, run);
    } else if (target != lastTime_) {
        SeekItems(target, target < lastTime_);
        lastTime_ = target;
    }
}

// With A at 0 to 1 and B at 1 to 3, going from -1 to 2 stops at 0, 1 and 2. A finishes in the same
// step that enters B with a local time of 0.
bool SequenceCore::AdvanceItems(float from, float to, unsigned run) {
    float t = from;
    while (t < to) {
        float next = to;
        for (const Item& item : items_) {
            if (item.start > t && item.start < next) next = item.start;
            if (item.tween && item.end > t && item.end < next) next = item.end;
        }
        for (Item& item : items_) {
            if (item.start > next) continue;
            if (item.callback) {
                if (item.start > t && !Fire(item.callback, run)) return false;
                continue;
            }
            if (item.tween->IsKilled()) continue;
            // Past its end an item stays at its full span, so local stops growing and the tween is
            // not stepped again.
            float local = next >= item.end ? item.end - item.start : next - item.start;
            if (!item.entered) {
                item.entered = true;
                item.local = local;
                item.tween->AdvanceBy(local, true);
            } else if (local > item.local) {
                float step = local - item.local;
                item.local = local;
                item.tween->AdvanceBy(step, true);
            }
            // A nested callback may have rewound or moved this sequence. Returning without writing
            // lastTime_ keeps the value that call set.
            if (run != RunId() || IsKilled()) return false;
        }
        t = next;
        lastTime_ = t;
    }
    return true;
}

void SequenceCore::SeekItems(float time, bool backwards) {
    auto seek = [time, backwards](Item& item) {
        if (!item.tween || item.tween->IsKilled()) return;
        // Going backwards, an item exactly at its start is put back to not entered, so the next
        // forward pass plays it afresh.
        bool before = backwards ? time <= item.start : time < item.start;
        if (before) {
            if (item.entered) {
                item.tween->Rewind();
                item.entered = false;
                item.local = 0.f;
            }
            return;
        }
        item.local = time >= item.end ? item.end - item.start : time - item.start;
        item.entered = true;
        item.tween->SeekSpan(item.local);
    };
    if (backwards) {
        std::for_each(items_.rbegin(), items_.rend(), seek);
    } else {
        std::for_each(items_.begin(), items_.end(), seek);
    }
}

}  // namespace engine
