/*
 * Builds the notice as two nested objects, a holder that stays active and a band inside it that is
 * shown and hidden.
 */
#include "game/presentation/SaveNoticeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/presentation/SaveNotice.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;

SaveNotice* SaveNoticeBuilder::Build(GameObject* canvas) {
    GameObject* holder = UiNodes::Node(canvas, "SaveNotice", {0.5f, 1}, {0, -220}, {640, 72});
    GameObject* band = UiNodes::FullNode(holder, "Band");
    UiNodes::Picture(band, "", engine::Color::Black().WithAlpha(0.6f))->raycastTarget = false;
    UiNodes::Translated(UiNodes::FullNode(band, "Text"), "hud.saveFailing", 40,
                        UiNodes::kLightLabel);
    band->SetActive(false);
    // It goes on the holder because a component on the band would get no LateUpdate while the band
    // is inactive.
    SaveNotice* notice = holder->AddComponent<SaveNotice>();
    notice->notice = band;
    return notice;
}
