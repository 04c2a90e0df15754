#include "app/autoplay/HudTaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// A card turns in about a second; coins that fly to the counter land within two; a dialog
// grows in within one.
constexpr double kTurnSeconds = 1.2;
constexpr double kCoinsSeconds = 2.0;
constexpr double kDialogSeconds = 0.8;
// A rewarded ad pays once its 5 s countdown has run.
constexpr double kAdSeconds = 5.6;
// A steady player takes an event now and then, not every one: an ad every few minutes.
constexpr double kEventSeconds = 180;
// A player looks at the missions at most this often while their mark shows.
constexpr double kMissionLookSeconds = 30;
// A blind box at most this often; its opening plays for about two seconds.
constexpr double kBoxSeconds = 600;
constexpr double kOpeningSeconds = 2.5;
// A press that did not take is not tried again for this long.
constexpr double kRestSeconds = 10;

}  // namespace

HudTaps HudTaps::Standard(bool events) {
    HudTaps taps;
    // A random event now and then: its offer, then "Get it" and the ad it plays, watched to the
    // end and closed; the event's gold flies in after.
    if (events) {
        taps.Add({"AdScreen/Panel/Close", Source::Events, 0, kCoinsSeconds});
        taps.Add({"HUD/EventWindow/Accept", Source::Events, 0, kAdSeconds});
        for (const char* offer : {"EventBtnGetCoin", "EventBtnAccelerate", "EventBtnDouble"})
            taps.Add({std::string("HUD/EventBtnContent/") + offer, Source::Events, kEventSeconds,
                      kDialogSeconds});
    }
    // The sign-in panel, when it opens: the middle card, then its coins once it has turned (the
    // turned card still shows as a button: the coins come first).
    taps.Add({"HUD/Sign/Content/Receive", Source::SignIn, 0, kCoinsSeconds});
    taps.Add({"HUD/Sign/Cards/Card2", Source::SignIn, kTurnSeconds * 2, kTurnSeconds});
    // The missions, when the clipboard's red mark says a reward waits: every reward shown.
    taps.Add({"HUD/MissionBtn", Source::Missions, kMissionLookSeconds, kDialogSeconds,
              "HUD/MissionBtn/TaskPoint"});
    for (const char* row : {"1", "2", "3", "4"})
        taps.Add(
            {std::string("HUD/Mission/List/") + row + "/Get", Source::Missions, 0, kCoinsSeconds});
    // A blind box now and then, when the keeper comes by one and its dialog opens: paid for,
    // its opening watched, and its prize collected (never drawn again: that is an ad).
    taps.Add({"HUD/BlindBoxResult/NoThanks", Source::BlindBoxes, 0, kCoinsSeconds});
    taps.Add({"HUD/BlindBox/Yes", Source::BlindBoxes, kBoxSeconds, kOpeningSeconds});
    return taps;
}

const char* HudTaps::Name(Source source) {
    switch (source) {
        case Source::Events:
            return "events";
        case Source::SignIn:
            return "signIn";
        case Source::Missions:
            return "missions";
        case Source::BlindBoxes:
            return "blindBoxes";
    }
    return "?";
}

void HudTaps::Failed(const std::string& path, double now) {
    for (Kept& kept : rules_)
        if (kept.rule.path == path) kept.restUntil = now + kRestSeconds;
}

void HudTaps::Add(Rule rule) {
    rules_.push_back({std::move(rule)});
}

std::vector<Errand> HudTaps::Due(const std::vector<ScreenButtons::Seen>& buttons, double now) {
    for (size_t i = 0; i < rules_.size(); ++i) {
        Kept& kept = rules_[i];
        if (now - kept.pressedAt < kept.rule.everySeconds || now < kept.restUntil) continue;
        if (!kept.rule.whenShown.empty()) {
            const engine::GameObject* mark = scene_ ? scene_->Find(kept.rule.whenShown) : nullptr;
            if (!mark || !mark->ActiveInHierarchy()) continue;
        }
        for (const ScreenButtons::Seen& b : buttons) {
            if (b.path != kept.rule.path || !b.interactable) continue;
            kept.pressedAt = now;
            last_ = static_cast<int>(i);
            std::vector<Errand> job{Errand::Tapping(b.path)};
            if (kept.rule.watchSeconds > 0) job.push_back(Errand::Standing(kept.rule.watchSeconds));
            return job;
        }
    }
    return {};
}
