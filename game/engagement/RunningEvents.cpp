#include "game/engagement/RunningEvents.h"

void RunningEvents::Install(const Source* source) {
    source_ = source;
}

void RunningEvents::Uninstall(const Source* source) {
    if (source_ == source) source_ = nullptr;
}

bool RunningEvents::SpeedUp() {
    return source_ && source_->SpeedUp();
}

bool RunningEvents::DoubleIncome() {
    return source_ && source_->DoubleIncome();
}
