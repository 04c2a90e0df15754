#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// A shop's service desk: walking onto it opens or closes that shop's waiter-hiring dialog.
class ServiceDeskControl : public engine::Component {
  public:
    int32_t id = 0;  // 0 Hospital, 1 Bathe

  protected:
    void OnTriggerEnter(engine::GameObject& other) override;
};
