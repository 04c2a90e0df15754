#pragma once

#include "game/ads/AdType.h"

// Where the reward of a watched ad goes: one receiver per AdType, installed by the feature that
// asks for that kind of ad (the sign-in pays its doubled reward, a mission row completes, the
// random event starts, the blind box opens again). With none installed for a kind, its reward
// pays nothing and says so once.
class AdRewards {
  public:
    class Receiver {
      public:
        virtual ~Receiver() = default;
        // The player watched an ad of this receiver's kind to its end: pay.
        virtual void ReceiveAdReward(AdType type) = 0;
    };

    // Makes `receiver` the one paid for `type` until it is uninstalled. Its owner uninstalls it
    // before it goes away.
    static void Install(AdType type, Receiver* receiver);
    // Uninstalls `receiver` if it is the one installed for `type` (a newer one stays).
    static void Uninstall(AdType type, Receiver* receiver);
    static bool HasReceiver(AdType type);

    // Pays the reward of `type`; false when no receiver was there to take it.
    static bool Pay(AdType type);

  private:
    static inline Receiver* receivers_[kAdTypeCount] = {};
};
