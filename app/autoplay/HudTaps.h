#pragma once

#include <string>
#include <vector>

#include "app/ScreenButtons.h"
#include "app/autoplay/Errand.h"

namespace engine {
class Scene;
}

// The HUD buttons a steady player presses between its errands, besides hiring: the buttons of the
// engagement features, each named by its path as the snapshot's "buttons" member lists it. A
// rule says which reward it earns (the report sums rewards by source), how often at most the
// player presses it (a blind box now and then, a mission as soon as it is done) and how long the
// player then stands still (the rewarded ad the tap starts plays to its end).
//
// The rules come with the features: accepting a random event and watching its ad, turning the
// sign-in card, claiming a mission's reward, opening a blind box. Standard() holds the rules for
// the sign-in card and the missions' rewards, and with `events` for the random events too.
class HudTaps {
  public:
    enum class Source { Events, SignIn, Missions, BlindBoxes };
    static constexpr Source kSources[] = {Source::Events, Source::SignIn, Source::Missions,
                                          Source::BlindBoxes};

    struct Rule {
        std::string path;  // the button
        Source source = Source::Events;
        double everySeconds = 0;  // at most one press in this long
        double watchSeconds = 0;  // standing still after the press
        std::string whenShown;    // if set: only while this object shows (a button's red mark)
    };

    static HudTaps Standard(bool events);
    static const char* Name(Source source);

    void Add(Rule rule);
    // The scene whose objects the rules' `whenShown` name.
    void SetScene(const engine::Scene* scene) { scene_ = scene; }
    // The press due now, as a job (the tap, then standing through what it starts); empty when
    // no rule's button is on screen and usable, or its interval has not passed. Marks it pressed.
    std::vector<Errand> Due(const std::vector<ScreenButtons::Seen>& buttons, double now);

    // A press of `path` that did not take: its rule rests a while (the button may be covered).
    void Failed(const std::string& path, double now);

    // The rule pressed last, and when; null before any.
    const Rule* LastPressed() const { return last_ < 0 ? nullptr : &rules_[last_].rule; }
    double LastPressedAt() const { return last_ < 0 ? -1 : rules_[last_].pressedAt; }

  private:
    struct Kept {
        Rule rule;
        double pressedAt = -1e9;
        double restUntil = -1e9;
    };
    std::vector<Kept> rules_;
    const engine::Scene* scene_ = nullptr;
    int last_ = -1;
};
