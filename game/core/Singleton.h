#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Base of the scene-wide managers: the first one created registers itself; a second one
// destroys its own object and leaves the registration alone.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() { return instance_; }
    static bool IsInitialized() { return instance_ != nullptr; }

  protected:
    // Subclasses that extend the creation step call this first.
    void Awake() override {
        if (instance_ && instance_ != this) {
            gameObject->GetScene()->Destroy(gameObject);
            return;
        }
        instance_ = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};
