/*
 * Both ad commands pass a member function to one helper, which calls it on the current simulated
 * ad screen; no screen or a false result only logs a warning, and the command still succeeds.
 */
#include "app/actions/DriverActions.h"
#include "engine/core/Log.h"
#include "game/ads/sim/SimulatedAdScreen.h"

namespace {

bool OnTheAd(const char* command, bool (SimulatedAdScreen::*act)()) {
    SimulatedAdScreen* screen = SimulatedAdScreen::Current();
    if (!screen || !(screen->*act)()) engine::Log::Warning("%s: no ad on screen", command);
    return true;
}

}  // namespace

bool DriverActions::FinishAd(std::string&) {
    return OnTheAd("ad finish", &SimulatedAdScreen::Finish);
}

bool DriverActions::CloseAd(std::string&) {
    return OnTheAd("ad close", &SimulatedAdScreen::Close);
}
