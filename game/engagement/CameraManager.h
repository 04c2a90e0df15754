#pragma once

#include <cstdint>
#include <vector>

#include "game/core/Singleton.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine

// The blind box's close-up: while the keeper visits a box, the view swings to the box (its rig
// rises over the normal view's), the layers of the keeper, customers, waiters and floor labels
// are hidden from the main camera and the keeper stands still.
class CameraManager : public Singleton<CameraManager> {
  public:
    // Scene data.
    engine::Camera* camera = nullptr;                 // the main camera
    engine::VirtualCamera* blindBoxCamera = nullptr;  // the close-up rig
    // The layers hidden during a close-up (keeper, customers, waiters, floor labels).
    std::vector<int> hiddenLayers{9, 12, 13, 14};

    // The rig's priority while it shows the box, and at rest; the normal view's lies between.
    static constexpr int kCloseUpPriority = 11;
    static constexpr int kRestPriority = 9;

    // A visit starts: layers hidden, keeper frozen, the offer dialog opens, the view goes to
    // the box.
    void ShowBlindBoxCamera(engine::Transform* blindBox);
    // Leaving without opening: layers back, keeper free, the offer dialog closes, view back.
    void HideBlindBoxCamera();
    // The box is paid for: the offer dialog closes, the view stays on the box.
    void ShowBlindBoxFrontCamera(engine::Transform* blindBox);
    // Leaving after opening: layers back, keeper free, view back, the result dialog closes.
    void HideBlindBoxOpenCamera();

    // The box of the visit under way, or null.
    engine::Transform* VisitedBox() const { return visited_; }
    bool CloseUp() const;

  private:
    void RemoveCullingMask();
    void AddCullingMask();
    void AimAt(engine::Transform* blindBox);

    engine::Transform* visited_ = nullptr;
    bool layersHidden_ = false;
};
