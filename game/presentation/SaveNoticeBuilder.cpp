#include "game/presentation/SaveNoticeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/presentation/SaveNotice.h"
#include "game/presentation/SaveNoticeTexts.h"

using engine::GameObject;

SaveNotice* SaveNoticeBuilder::Build(GameObject* canvas) {
    engine::Scene* scene = canvas->GetScene();
    GameObject* holder = scene->CreateObject("SaveNotice", canvas->transform);
    holder->AddComponent<engine::UIRect>()->Place({0.5f, 1}, {0, -220}, {640, 72});
    GameObject* band = scene->CreateObject("Band", holder->transform);
    band->AddComponent<engine::UIRect>()->Stretch();
    engine::Image* shade = band->AddComponent<engine::Image>();
    shade->color = engine::Color::Black().WithAlpha(0.6f);
    shade->raycastTarget = false;
    GameObject* text = scene->CreateObject("Text", band->transform);
    text->AddComponent<engine::UIRect>()->Stretch(16, 0, 16, 0);
    engine::Text* label = text->AddComponent<engine::Text>();
    label->text = SaveNoticeTexts::kProgressCannotBeSaved[SaveNoticeTexts::kShownLanguage];
    label->fontSize = 40;
    label->color = engine::Color::White();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    band->SetActive(false);
    SaveNotice* component = holder->AddComponent<SaveNotice>();
    component->notice = band;
    return component;
}
