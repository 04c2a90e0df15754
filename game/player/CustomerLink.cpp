/*
 * Current looks the link up again on each call, so Install takes effect at the next use.
 */
#include "game/player/CustomerLink.h"

#include "game/player/SceneCustomerLink.h"

namespace {
CustomerLink* installed = nullptr;
}  // namespace

CustomerLink& CustomerLink::Current() {
    static SceneCustomerLink scene;
    return installed ? *installed : scene;
}

void CustomerLink::Install(CustomerLink* link) {
    installed = link;
}
