/*
 * Routes an earned reward to the object registered for its kind, through a static table indexed by
 * the AdType value; a value outside the table is ignored or counts as having no receiver.
 */
#include "game/ads/AdRewards.h"

#include <string>

#include "engine/core/Log.h"

namespace {

bool Known(AdType type) {
    int index = static_cast<int>(type);
    return index >= 0 && index < kAdTypeCount;
}

}  // namespace

void AdRewards::Install(AdType type, Receiver* receiver) {
    if (Known(type)) receivers_[static_cast<int>(type)] = receiver;
}

void AdRewards::Uninstall(AdType type, Receiver* receiver) {
    if (Known(type) && receivers_[static_cast<int>(type)] == receiver)
        receivers_[static_cast<int>(type)] = nullptr;
}

bool AdRewards::HasReceiver(AdType type) {
    return Known(type) && receivers_[static_cast<int>(type)];
}

bool AdRewards::Pay(AdType type) {
    Receiver* receiver = Known(type) ? receivers_[static_cast<int>(type)] : nullptr;
    if (!receiver) {
        // The key carries the kind's name, so a missing Sign receiver does not use up the warning
        // for Skip.
        engine::Log::Once(std::string("ads: no receiver for ") + AdTypeName(type),
                          engine::LogLevel::Warning,
                          "ads: a %s reward has nothing to pay it in this scene", AdTypeName(type));
        return false;
    }
    receiver->ReceiveAdReward(type);
    return true;
}
