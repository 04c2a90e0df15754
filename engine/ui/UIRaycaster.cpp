/*
 * Finds the topmost UI object under a screen point. Raycast gathers the live canvases, tries
 * screen-space ones in drawing priority and returns at the first hit; only if none is hit does it
 * compare the world-space ones. Within a canvas the search goes depth first from the last child
 * back, so the first graphic that accepts the ray is the answer.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

bool HitsGraphic(GameObject& object, const ScreenRay& ray, float& distance) {
    Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) return false;
    UIRect* rect = object.GetComponent<UIRect>();
    if (!rect) return false;
    Vector2 local;
    // The order matters: Intersect fills in the local point that Contains then tests, and the
    // canvas groups are asked only once the ray is inside the rectangle.
    return rect->Intersect(ray, local, distance) && rect->LocalRect().Contains(local) &&
           CanvasGroup::BlocksRaycastsAt(object);
}

// Topmost first: the last child's subtree, down to the first child's, then the node itself.
GameObject* TopmostIn(Transform& node, bool isCanvasRoot, const ScreenRay& ray, float& distance) {
    // An inactive node ends the search for its whole subtree.
    if (!node.gameObject->ActiveInHierarchy()) return nullptr;
    const std::vector<Transform*>& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->gameObject->GetComponent<Canvas>()) continue;  // a canvas of its own
        if (GameObject* hit = TopmostIn(**it, false, ray, distance)) return hit;
    }
    // A graphic on the canvas object itself is never a hit; only its descendants are.
    if (!isCanvasRoot && HitsGraphic(*node.gameObject, ray, distance)) return node.gameObject;
    return nullptr;
}

UIRaycaster::Hit HitIn(Canvas& canvas, const Vector2& screen) {
    // Layout comes first so that the rectangles tested below are up to date.
    canvas.UpdateLayout();
    ScreenRay ray;
    if (!canvas.ScreenPointToRay(screen, ray)) return {};
    float distance = 0;
    GameObject* object = TopmostIn(*canvas.transform, true, ray, distance);
    return object ? UIRaycaster::Hit{object, &canvas, distance} : UIRaycaster::Hit{};
}

}  // namespace

bool UIRaycaster::IsLive(const Canvas& canvas) {
    if (!canvas.IsActiveAndEnabled()) return false;
    SceneManager* scenes = SceneManager::Instance();
    // Without a scene manager there is no active scene to compare with, so being enabled is
    // enough.
    if (!scenes) return true;
    Scene* scene = canvas.gameObject->GetScene();
    return scene && (scene == scenes->ActiveScene() || scene == &scenes->PersistentScene());
}

UIRaycaster::Hit UIRaycaster::Raycast(const Vector2& screen) {
    std::vector<Canvas*> screenCanvases, worldCanvases;
    const std::vector<Canvas*>& enabled = Canvas::Enabled();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {  // later enabled first
        if (!IsLive(**it)) continue;
        ((*it)->IsScreenSpace() ? screenCanvases : worldCanvases).push_back(*it);
    }

    // A stable sort keeps the reversed order among equals, so of two canvases with the same
    // sortingOrder the later enabled one is tried first.
    std::stable_sort(screenCanvases.begin(), screenCanvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : screenCanvases)
        if (Hit hit = HitIn(*canvas, screen); hit.object) return hit;

    Hit best;
    for (Canvas* canvas : worldCanvases) {
        Camera* camera = canvas->EventCamera();
        if (!camera || !camera->SeesLayer(canvas->gameObject->layer)) continue;
        Hit hit = HitIn(*canvas, screen);
        if (!hit.object) continue;
        // Sorting order outranks distance: order 1 at distance 9 beats order 0 at distance 3. On a
        // full tie the earlier candidate, the later enabled canvas, stays.
        bool above =
            !best.object || canvas->sortingOrder > best.canvas->sortingOrder ||
            (canvas->sortingOrder == best.canvas->sortingOrder && hit.distance < best.distance);
        if (above) best = hit;
    }
    return best;
}

}  // namespace engine
