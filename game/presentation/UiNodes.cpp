/*
 * Creates HUD objects and puts the visible and pressable components on them. Node and FullNode
 * make the rectangle, and the other helpers add to or restyle an existing object, returning what
 * they added so that the caller can adjust it further. Translated and Backdrop build on Label and
 * Picture, so a change to those two reaches them as well.
 */
#include "game/presentation/UiNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIRect.h"

using engine::GameObject;

// The new object joins the parent's scene, so the parent must not be null and must already belong
// to one.
GameObject* UiNodes::Node(GameObject* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size) {
    GameObject* object = parent->GetScene()->CreateObject(name, parent->transform);
    object->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    return object;
}

GameObject* UiNodes::FullNode(GameObject* parent, const std::string& name) {
    GameObject* object = parent->GetScene()->CreateObject(name, parent->transform);
    object->AddComponent<engine::UIRect>()->Stretch();
    return object;
}

engine::Image* UiNodes::Picture(GameObject* object, const std::string& sprite,
                                engine::Color color) {
    engine::Image* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

engine::Text* UiNodes::Label(GameObject* object, const std::string& text, float size,
                             engine::Color color, engine::TextAnchor alignment) {
    engine::Text* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    // A label often lies over a button; as a raycast target it would take the press meant for what
    // is beneath it.
    label->raycastTarget = false;
    return label;
}

engine::Text* UiNodes::Translated(GameObject* object, const std::string& key, float size,
                                  engine::Color color, engine::TextAnchor alignment) {
    // Starts empty because the wording comes from LocalizedText, which is attached to this label
    // with the key.
    engine::Text* label = Label(object, "", size, color, alignment);
    engine::LocalizedText::Attach(label, key);
    return label;
}

engine::Image* UiNodes::Backdrop(GameObject* object, const std::string& sprite) {
    engine::Image* image = Picture(object, sprite);
    image->raycastTarget = false;
    return image;
}

// Changes the label in place and returns the same pointer, so the call can wrap Label or
// Translated.
engine::Text* UiNodes::Shadowed(engine::Text* label) {
    label->shadowColor = engine::Color::Black().WithAlpha(0.35f);
    label->shadowDistance = 3;
    return label;
}

// A dialog without a "Frame" child, or whose frame has no Image, is left as it is.
void UiNodes::UseTallPanel(GameObject& dialog) {
    if (engine::Transform* frame = dialog.transform->Find("Frame"))
        if (auto* picture = frame->gameObject->GetComponent<engine::Image>())
            picture->sprite = "hire_dialog";
}

engine::Button* UiNodes::ButtonOn(GameObject* object, std::function<void()> onClick) {
    engine::Button* button = object->AddComponent<engine::Button>();
    // An empty function is not registered, since calling an empty std::function throws. The button
    // is still made, and listeners can be added later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}
