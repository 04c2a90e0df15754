#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The HUD's small notice that progress cannot be saved: shown while the save store lacks
// changes the game holds (SaveWriter::Behind), hidden once it has taken them.
class SaveNotice : public engine::Component {
  public:
    engine::GameObject* notice = nullptr;  // shown and hidden; this component's object stays

    bool Shown() const;

  protected:
    // After the frame's writes and their retry.
    void LateUpdate() override;
};
