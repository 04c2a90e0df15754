/*
 * Reports the timed event offers with their running boosts, and the blind boxes. Both functions
 * only read from the managers and the UI. Without an EventManager, Events returns null as a whole,
 * while BlindBoxes keeps its keys and fills in null, false or 0 for whatever is absent.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/engagement/BlindBox.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/engagement/CameraManager.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/EventManager.h"
#include "game/presentation/UIManager.h"

using nlohmann::json;

namespace {

// Rounds to milliseconds, so 12.34567 becomes 12.346. Widening to double first keeps float noise
// out of the output: 0.1f comes out as 0.1 and not 0.10000000149.
double Seconds(float s) {
    return std::round(static_cast<double>(s) * 1000.0) / 1000.0;
}

// Null marks a boost that is not running, so a leftover time or label text is not reported as
// live. A running boost without a label still gives its time, with an empty text.
json Countdown(bool running, float left, const engine::Text* label) {
    if (!running) return nullptr;
    return {{"timeLeft", Seconds(left)}, {"label", label ? label->text : ""}};
}

}  // namespace

json SnapshotMembers::Events(engine::Scene&) {
    EventManager* events = EventManager::instance;
    if (!events) return nullptr;
    json buttons = json::array();
    for (const EventBtn* button : events->eventBtnList)
        buttons.push_back(
            {{"path", button->transform->Path()}, {"type", EventTypeName(button->thisEventType)}});
    json out;
    out["buttons"] = buttons;
    out["nextOfferIn"] = Seconds(events->NextOfferIn());
    // The window pointer is tested first because its transform is read in the same expression.
    const bool panel = events->eventWindow && UIManager::IsShown(events->eventWindow->transform);
    // The gift has a value for GetCoin alone; other event types give null, so investorMoney is not
    // mistaken for part of their reward. The json(...) wrappers give both branches of each
    // conditional one type.
    out["panel"] =
        panel
            ? json{{"type", EventTypeName(events->curEventType)},
                   {"title",
                    events->eventRewardTitleText ? events->eventRewardTitleText->text : ""},
                   {"reward", events->eventRewardText ? events->eventRewardText->text : ""},
                   {"gift", events->curEventType == EventType::GetCoin ? json(events->investorMoney)
                                                                       : json(nullptr)},
                   {"awaitingAccept", events->AwaitingAccept()}}
            : json(nullptr);
    out["speedUp"] =
        Countdown(events->isMagicHourglass, events->SpeedUpLeft(), events->accelerateCountdownText);
    out["doubleIncome"] =
        Countdown(events->isDouble, events->DoubleIncomeLeft(), events->doubleCountdownText);
    return out;
}

json SnapshotMembers::BlindBoxes(engine::Scene&) {
    BlindBoxManager* boxes = BlindBoxManager::Instance();
    CameraManager* cameras = CameraManager::Instance();
    UIManager* ui = UIManager::Instance();
    json out;
    // Both pointers may be null here: there may be no box on offer, or the offered object may lack
    // a BlindBoxControl.
    const engine::Transform* offer = boxes ? boxes->OfferBox() : nullptr;
    const BlindBoxControl* offered =
        offer ? offer->gameObject->GetComponent<BlindBoxControl>() : nullptr;
    const bool offerShown = ui && UIManager::IsShown(ui->blindBox);
    // An offer is reported only when the dialog is showing and a box with a control stands behind
    // it. Either one alone gives null.
    if (offerShown && offered) {
        // Affordability is read from the "Yes" button's interactable flag and not worked out from
        // the price, so it shows what the player can press. A missing button counts as not
        // affordable.
        const engine::Transform* yes = ui->blindBox->Find("Yes");
        const engine::Button* button =
            yes ? yes->gameObject->GetComponent<engine::Button>() : nullptr;
        out["offer"] = {{"box", offer->gameObject->Name()},
                        {"price", offered->Cost()},
                        {"affordable", button && button->interactable}};
    } else {
        out["offer"] = nullptr;
    }
    const engine::Transform* visited = cameras ? cameras->VisitedBox() : nullptr;
    out["visiting"] = visited ? json(visited->gameObject->Name()) : json(nullptr);
    out["closeUp"] = cameras && cameras->CloseUp();
    bool opening = false;
    // With no visited box the control is null and the animator is not asked, which leaves opening
    // false.
    if (const BlindBoxControl* control =
            visited ? visited->gameObject->GetComponent<BlindBoxControl>() : nullptr)
        if (const engine::Animator* animator = control->BoxAnimator())
            opening = animator->IsInState(BlindBox::kOpenState);
    out["open"] = opening;
    out["result"] = ui && UIManager::IsShown(ui->blindBoxResult);
    // HasPrize is asked first, so before any prize the member is null and not whatever LastPrize
    // would return.
    out["lastPrize"] = boxes && boxes->HasPrize() ? json(boxes->LastPrize()) : json(nullptr);
    out["draws"] = boxes ? boxes->Draws() : 0;
    return out;
}
