#include "app/autoplay/HudTaps.h"

HudTaps HudTaps::Standard() {
    // The random events, the sign-in card, the missions' rewards and the blind boxes add their
    // buttons here as they come into the HUD.
    return HudTaps();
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

void HudTaps::Add(Rule rule) {
    rules_.push_back({std::move(rule)});
}

std::vector<Errand> HudTaps::Due(const std::vector<ScreenButtons::Seen>& buttons, double now) {
    for (size_t i = 0; i < rules_.size(); ++i) {
        Kept& kept = rules_[i];
        if (now - kept.pressedAt < kept.rule.everySeconds) continue;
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
