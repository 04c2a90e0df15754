/*
 * Runs timed jobs on one worker thread against a clock that moves only when OnFrame is called.
 * Calls from the main thread change state under mutex_ and queue jobs; when a job falls due, the
 * worker updates the state under the same lock, releases it and then raises the ad's events. A
 * single slot, shown_, holds the ad on screen from Show until its close has run. Work meant for
 * the main thread goes through a separate executor queue that OnFrame empties after the worker has
 * had its turn.
 */
#include "game/ads/sim/SimulatedAdsSdk.h"

#include <algorithm>
#include <limits>

namespace {
// Stands in nextDue_ while no job is queued, so OnFrame's comparison fails for any finite time and
// the lock isn't taken.
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

// One ad object. Its state is guarded by the network's lock; its events are raised on the
// network's thread without the lock held.
class SimulatedAdsSdk::Ad : public std::enable_shared_from_this<Ad> {
  public:
    // A load goes from Loading to Loaded or Failed, and either may be loaded again. Shown and
    // Destroyed refuse a new load, so a further show needs a new ad object.
    enum class State { Created, Loading, Loaded, Failed, Shown, Destroyed };

    explicit Ad(SimulatedAdsSdk& network) : network_(network) {}
    virtual ~Ad() = default;

    State state = State::Created;
    double loadedAt = 0;

    // Empty defaults let the worker raise an event without knowing the ad's kind; an interstitial,
    // for one, has no reward to raise.
    virtual void RaiseLoaded() {}
    virtual void RaiseFailed(const std::string&) {}
    virtual void RaiseOpening() {}
    virtual void RaiseReward() {}
    virtual void RaiseClosed() {}

  protected:
    // A plain reference: an ad object doesn't keep the network alive and must not be called once
    // the network is gone.
    SimulatedAdsSdk& network_;
};

// The parts every kind of ad object shares: its events and its load.
template <class Interface, class Events>
class SimulatedAdsSdk::Object : public Ad, public Interface {
  public:
    using Ad::Ad;
    // The Raise methods read events_ without the lock, so this lock doesn't cover a change made
    // while events may be raised; set them before Load.
    void SetEvents(Events events) override {
        std::lock_guard guard(network_.mutex_);
        events_ = std::move(events);
    }
    void Load(const sdk::AdRequest&) override {
        std::lock_guard guard(network_.mutex_);
        // The queued job shares ownership, so the ad survives until its load is settled even if
        // the caller drops it.
        network_.LoadLocked(shared_from_this());
    }
    void RaiseLoaded() override { Call(events_.loaded); }
    void RaiseFailed(const std::string& reason) override {
        if (events_.failedToLoad) events_.failedToLoad(reason);
    }

  protected:
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    Events events_;
};

// A rewarded or interstitial ad: shown over the game, opening and closing.
template <class Interface, class Events, SimulatedAdView::Kind kKind>
class SimulatedAdsSdk::FullScreen : public Object<Interface, Events> {
    using Base = Object<Interface, Events>;

  public:
    using Base::Base;
    bool IsLoaded() const override {
        std::lock_guard guard(this->network_.mutex_);
        return this->network_.IsLoadedLocked(*this);
    }
    void Show() override {
        std::lock_guard guard(this->network_.mutex_);
        this->network_.ShowLocked(this->shared_from_this(), kKind);
    }
    void RaiseOpening() override { Base::Call(this->events_.opening); }
    void RaiseClosed() override { Base::Call(this->events_.closed); }
};

class SimulatedAdsSdk::Rewarded
    : public FullScreen<sdk::RewardedAd, sdk::RewardedAdEvents, SimulatedAdView::Kind::Rewarded> {
  public:
    using FullScreen::FullScreen;
    void RaiseReward() override { Call(events_.userEarnedReward); }
};

class SimulatedAdsSdk::Interstitial
    : public FullScreen<sdk::InterstitialAd, sdk::InterstitialAdEvents,
                        SimulatedAdView::Kind::Interstitial> {
  public:
    using FullScreen::FullScreen;
    // A load still pending then finds the state changed and raises nothing. shown_ is left alone,
    // so an ad on screen stays there until it is closed.
    void Destroy() override {
        std::lock_guard guard(network_.mutex_);
        state = State::Destroyed;
    }
};

class SimulatedAdsSdk::Banner : public Object<sdk::BannerView, sdk::BannerViewEvents> {
  public:
    using Object::Object;
    void Show() override {
        std::lock_guard guard(network_.mutex_);
        // A show before the banner has loaded is not remembered; the caller has to show it again
        // afterwards. The flag belongs to the network and is shared by its banners.
        if (state == State::Loaded) network_.bannerShown_ = true;
    }
    void Hide() override {
        std::lock_guard guard(network_.mutex_);
        network_.bannerShown_ = false;
    }
    void Destroy() override {
        std::lock_guard guard(network_.mutex_);
        state = State::Destroyed;
        network_.bannerShown_ = false;
    }
};

SimulatedAdsSdk::SimulatedAdsSdk(SimulatedAdsOptions options)
    : options_(options), nextDue_(kNever), random_(options.seed) {
    // Started in the constructor's body because Work uses the mutex, the queue and the clock at
    // once, and they must be initialised by then.
    worker_ = std::thread([this] { Work(); });
}

SimulatedAdsSdk::~SimulatedAdsSdk() {
    Shutdown();
}

std::shared_ptr<sdk::RewardedAd> SimulatedAdsSdk::CreateRewardedAd(const std::string& adUnitId) {
    std::lock_guard guard(mutex_);
    unitIds_.push_back(adUnitId);
    return std::make_shared<Rewarded>(*this);
}

std::shared_ptr<sdk::InterstitialAd> SimulatedAdsSdk::CreateInterstitialAd(
    const std::string& adUnitId) {
    std::lock_guard guard(mutex_);
    unitIds_.push_back(adUnitId);
    return std::make_shared<Interstitial>(*this);
}

std::shared_ptr<sdk::BannerView> SimulatedAdsSdk::CreateBannerView(const std::string& adUnitId,
                                                                   sdk::AdSize, sdk::AdPosition) {
    std::lock_guard guard(mutex_);
    unitIds_.push_back(adUnitId);
    return std::make_shared<Banner>(*this);
}

void SimulatedAdsSdk::Initialize(std::function<void()> onComplete) {
    std::lock_guard guard(mutex_);
    ScheduleLocked(options_.openSeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// This queue has its own mutex, so handing over an action doesn't contend with ad state. The count
// lets OnFrame skip the lock when nothing is waiting.
void SimulatedAdsSdk::RunOnMainThread(std::function<void()> action) {
    std::lock_guard guard(executorMutex_);
    executor_.push_back(std::move(action));
    executorCount_.store(executor_.size(), std::memory_order_release);
}

void SimulatedAdsSdk::OnFrame(double realSeconds) {
    // Stored before the worker is woken, because the worker compares due times with this value.
    now_.store(realSeconds, std::memory_order_release);
    if (nextDue_.load(std::memory_order_acquire) <= realSeconds) {
        std::unique_lock lock(mutex_);
        wakeWorker_.notify_one();
        // Waiting releases the lock to the worker and ends once no job is running and none is due
        // by this frame, including jobs queued by other jobs. An event handler must not block on
        // the main thread here, or the frame would never finish.
        if (options_.lockstep)
            workerIdle_.wait(lock, [&] { return stop_ || (!busy_ && !DueLocked(realSeconds)); });
    }
    if (executorCount_.load(std::memory_order_acquire) != 0) {
        {
            std::lock_guard guard(executorMutex_);
            executing_.clear();
            // Actions run from the swapped-out list without the lock, so one may call
            // RunOnMainThread itself; what it adds waits for the next frame.
            std::swap(executing_, executor_);
            executorCount_.store(0, std::memory_order_release);
        }
        for (auto& action : executing_)
            if (action) action();
        executing_.clear();
    }
}

void SimulatedAdsSdk::Shutdown() {
    {
        std::lock_guard guard(mutex_);
        // Set under the lock so the worker can't miss it between testing stop_ and going to sleep.
        // Jobs still queued are dropped. A repeated call does no harm, since the thread is joined
        // only while joinable.
        stop_ = true;
    }
    wakeWorker_.notify_all();
    workerIdle_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SimulatedAdsSdk::ScheduleLocked(double delay, Job job) {
    double due = now_.load(std::memory_order_acquire) + std::max(0.0, delay);
    // The running number breaks ties: of two jobs due at 3.0, the one scheduled first runs first.
    // EndShow relies on this order.
    jobs_.emplace(std::make_pair(due, nextJob_++), std::move(job));
    nextDue_.store(jobs_.begin()->first.first, std::memory_order_release);
    wakeWorker_.notify_one();
}

bool SimulatedAdsSdk::DueLocked(double now) const {
    return !jobs_.empty() && jobs_.begin()->first.first <= now;
}

void SimulatedAdsSdk::Work() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        double now = now_.load(std::memory_order_acquire);
        if (DueLocked(now)) {
            // Taken out of the queue before the lock is released, since other threads may add jobs
            // while this one runs.
            Job job = std::move(jobs_.begin()->second);
            jobs_.erase(jobs_.begin());
            nextDue_.store(jobs_.empty() ? kNever : jobs_.begin()->first.first,
                           std::memory_order_release);
            // Raised before unlocking, so OnFrame doesn't take an empty queue for finished work
            // while the job is still running.
            busy_ = true;
            // Jobs lock mutex_ themselves and it isn't recursive, so running one with the lock
            // held would deadlock.
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            continue;
        }
        workerIdle_.notify_all();
        // Woken by a new job, by a frame with something due, or to stop.
        wakeWorker_.wait(lock);
    }
    workerIdle_.notify_all();
}

// The draw divides a 32-bit number by 2 to the power of 32, giving 0 up to just below 1, so a rate
// of 1 fills every load and 0 fills none. If two loads of one ad overlap, the first job settles
// the state and the second returns, unless Load was called again in between.
void SimulatedAdsSdk::LoadLocked(const std::shared_ptr<Ad>& ad) {
    if (ad->state == Ad::State::Destroyed || ad->state == Ad::State::Shown) return;
    ad->state = Ad::State::Loading;
    // Drawn here, on the main thread in the order of the loads, so a seed always gives the
    // same fills.
    bool fills = (random_() / 4294967296.0) < options_.fillRate;
    ScheduleLocked(options_.loadSeconds, [this, ad, fills] {
        {
            std::lock_guard guard(mutex_);
            if (ad->state != Ad::State::Loading) return;
            ad->state = fills ? Ad::State::Loaded : Ad::State::Failed;
            ad->loadedAt = now_.load(std::memory_order_acquire);
        }
        if (fills)
            ad->RaiseLoaded();
        else
            ad->RaiseFailed("no fill");
    });
}

bool SimulatedAdsSdk::IsLoadedLocked(const Ad& ad) const {
    // expiredUpTo_ starts at -1, below the clock's starting value of 0, so it rules out nothing
    // until ExpireLoadedAds moves it.
    if (ad.state != Ad::State::Loaded || ad.loadedAt <= expiredUpTo_) return false;
    // With 3600 seconds, an ad loaded at 10 still counts at 3609 but not at 3610.
    return now_.load(std::memory_order_acquire) - ad.loadedAt < options_.expireSeconds;
}

void SimulatedAdsSdk::ShowLocked(const std::shared_ptr<Ad>& ad, SimulatedAdView::Kind kind) {
    // One ad on screen at a time; a show of an ad that is not loaded does nothing.
    if (shown_.ad || !IsLoadedLocked(*ad)) return;
    ad->state = Ad::State::Shown;
    // The slot shares ownership, so the ad lives while on screen even if the game lets go of it.
    shown_ = Shown{ad, kind};
    showing_.store(true, std::memory_order_release);
    ScheduleLocked(options_.openSeconds, [this, ad] { Opening(ad); });
}

void SimulatedAdsSdk::Opening(const std::shared_ptr<Ad>& ad) {
    {
        std::lock_guard guard(mutex_);
        // The show may have ended before this job fell due, or FinishNow may have raised the
        // opening already.
        if (shown_.ad != ad || shown_.opened) return;
        shown_.opened = true;
        // No countdown starts once a close was asked for, though the opening is still raised.
        // Opened at 20.2 with 5 seconds to watch, the reward falls due at 25.2; rewardAt serves
        // the view, while the job grants the reward.
        if (shown_.kind == SimulatedAdView::Kind::Rewarded && !shown_.closing) {
            shown_.rewardAt = now_.load(std::memory_order_acquire) + options_.watchSeconds;
            ScheduleLocked(options_.watchSeconds, [this, ad] { RewardDue(ad); });
        }
    }
    ad->RaiseOpening();
}

void SimulatedAdsSdk::RewardDue(const std::shared_ptr<Ad>& ad) {
    {
        std::lock_guard guard(mutex_);
        // A close asked for before this job runs loses the reward, even though the ad is still in
        // the slot.
        if (shown_.ad != ad || shown_.earned || shown_.closing) return;
        shown_.earned = true;
        if (options_.rewardAfterClose) return;  // raised with the close
    }
    ad->RaiseReward();
}

void SimulatedAdsSdk::Closed(const std::shared_ptr<Ad>& ad) {
    Shown closing;
    {
        std::lock_guard guard(mutex_);
        if (shown_.ad != ad) return;
        // The slot is emptied before the events go out, so another ad can be shown by the time
        // closed is raised.
        closing = std::move(shown_);
        shown_ = Shown{};
        showing_.store(false, std::memory_order_release);
    }
    if (options_.rewardAfterClose && closing.earned) {
        std::lock_guard guard(mutex_);
        ScheduleLocked(options_.lateRewardSeconds, [ad] { ad->RaiseReward(); });
    }
    // With a close delay of 0.1 and an opening delay of 0.2, an ad shown at 10.0 and closed at
    // 10.05 gets here at 10.15, before its opening at 10.2. Raising it now keeps opening ahead of
    // closed, and the later job finds the slot changed and returns.
    if (!closing.opened) ad->RaiseOpening();
    ad->RaiseClosed();
}

// Earns the reward without waiting for the countdown. Marking it earned makes the pending
// RewardDue return, so it isn't raised twice; with rewardAfterClose, Closed schedules it instead.
void SimulatedAdsSdk::FinishNow(const std::shared_ptr<Ad>& ad) {
    bool open = false, reward = false;
    {
        std::lock_guard guard(mutex_);
        if (shown_.ad != ad) return;
        open = !shown_.opened;
        shown_.opened = true;
        if (shown_.kind == SimulatedAdView::Kind::Rewarded && !shown_.earned) {
            shown_.earned = true;
            reward = !options_.rewardAfterClose;
        }
    }
    if (open) ad->RaiseOpening();
    if (reward) ad->RaiseReward();
}

bool SimulatedAdsSdk::Close() {
    return EndShow(false);
}

bool SimulatedAdsSdk::Finish() {
    return EndShow(true);
}

bool SimulatedAdsSdk::EndShow(bool watchedToTheEnd) {
    std::lock_guard guard(mutex_);
    if (!shown_.ad) return false;
    // The first request decides: a Finish after a Close returns true but doesn't bring the reward
    // back.
    if (shown_.closing) return true;  // already on its way
    shown_.closing = true;
    std::shared_ptr<Ad> ad = shown_.ad;
    // Queued ahead of Closed, so even with a close delay of 0 the reward is settled while the ad
    // still holds the slot.
    if (watchedToTheEnd) ScheduleLocked(0, [this, ad] { FinishNow(ad); });
    ScheduleLocked(options_.closeSeconds, [this, ad] { Closed(ad); });
    return true;
}

// Before the opening, a rewarded ad reports the full watch time; afterwards it counts down, so
// with rewardAt 25.2 and the clock at 22 it gives 3.2. The clamp to zero covers the moment when
// the time is up but the reward job hasn't run.
SimulatedAdView SimulatedAdsSdk::View() const {
    std::lock_guard guard(mutex_);
    SimulatedAdView view;
    if (!shown_.ad) return view;
    view.kind = shown_.kind;
    view.opened = shown_.opened;
    view.rewardEarned = shown_.earned;
    view.closing = shown_.closing;
    if (view.kind == SimulatedAdView::Kind::Rewarded)
        view.secondsLeft = shown_.earned   ? 0
                           : shown_.opened ? std::max(0.0, shown_.rewardAt - now_.load())
                                           : options_.watchSeconds;
    return view;
}

void SimulatedAdsSdk::SetFillRate(double fillRate) {
    std::lock_guard guard(mutex_);
    // Loads already under way keep the result drawn when they were requested.
    options_.fillRate = fillRate;
}

void SimulatedAdsSdk::ExpireLoadedAds() {
    std::lock_guard guard(mutex_);
    // Moves a time mark instead of touching the ads: those loaded at or before the current clock
    // stop counting as loaded, while a load completing at a later time is unaffected.
    expiredUpTo_ = now_.load(std::memory_order_acquire);
}

std::vector<std::string> SimulatedAdsSdk::CreatedUnitIds() const {
    std::lock_guard guard(mutex_);
    return unitIds_;
}

bool SimulatedAdsSdk::BannerShown() const {
    std::lock_guard guard(mutex_);
    return bannerShown_;
}
