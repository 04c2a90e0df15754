#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameEvents.h"

class BuildControl;

// Offers the plots that lie behind a plot which offers nothing by itself: once `plot` is
// unlocked, every plot of `offers` that is not offered yet is (BuildControl::UnlockGround). The
// Bathe shop offers its first area this way, so that area's price tag only shows once the
// keeper can walk to it through the shop's doorway.
//
// Nothing is stored for the offer: it follows from the unlocked plot, so a game started with that
// plot unlocked makes it again, without the pop, before the first frame.
class UnlockOffer : public engine::Component {
  public:
    BuildControl* plot = nullptr;
    std::vector<BuildControl*> offers;

  protected:
    void Start() override;

  private:
    void Offer(bool isAnim);

    GameEvents::Subscription unlocked_;
};
