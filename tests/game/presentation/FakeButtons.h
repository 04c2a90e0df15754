#pragma once

#include <vector>

#include "game/presentation/ButtonActions.h"

// Stands in for ButtonManager while it lives: records the shortcut actions it is asked for.
class FakeButtons : public ButtonActions::Handler {
  public:
    int drops = 0;
    std::vector<int> serviceDesks;  // the shop id of each call

    FakeButtons() { ButtonActions::Install(this); }
    ~FakeButtons() override { ButtonActions::Uninstall(this); }
    FakeButtons(const FakeButtons&) = delete;
    FakeButtons& operator=(const FakeButtons&) = delete;

    void Drop() override { ++drops; }
    void ServiceDesk(int shopId) override { serviceDesks.push_back(shopId); }
};
