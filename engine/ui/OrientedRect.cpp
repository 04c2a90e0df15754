/*
 * Holds two placements for a UIRect and writes the one for the current orientation, comparing each
 * frame with the one last applied.
 */
#include "engine/ui/OrientedRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

OrientedRect* OrientedRect::Attach(UIRect* rect) {
    OrientedRect* oriented = rect->gameObject->AddComponent<OrientedRect>();
    Placement now{rect->AnchorMin(), rect->AnchorMax(), rect->AnchoredPosition(),
                  rect->SizeDelta()};
    oriented->portrait = now;
    oriented->landscape = now;
    return oriented;
}

void OrientedRect::Apply() {
    UIRect* rect = gameObject->GetComponent<UIRect>();
    if (!rect) return;
    int orientation = Canvas::IsLandscape() ? 1 : 0;
    const Placement& p = orientation ? landscape : portrait;
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetSizeDelta(p.sizeDelta);
    rect->SetAnchoredPosition(p.anchoredPosition);
    applied_ = orientation;
}

void OrientedRect::Update() {
    // applied_ starts at -1, which matches neither orientation, so a placement that was never
    // applied is applied here.
    if (applied_ != (Canvas::IsLandscape() ? 1 : 0)) Apply();
}

}  // namespace engine
