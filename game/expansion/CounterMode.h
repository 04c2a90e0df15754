#pragma once

#include "engine/core/Component.h"

// On a counter's "Mode": each time the built counter shows, it registers the counter in its
// shop's counter list 2 s later and sends the counter's first customer. A counter restored as
// unlocked is already in the list and sends none.
class CounterMode : public engine::Component {
  public:
    static constexpr float kFirstCustomerDelay = 2.f;

  protected:
    void OnEnable() override;

  private:
    engine::Routine AddLater();
    void Add();
};
