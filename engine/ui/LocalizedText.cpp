/*
 * Ties a label to a translation key: setting the key registers with the global translations, and
 * each refresh copies text and font into the Text on the same object.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

LocalizedText::~LocalizedText() {
    // OnDestroy may have done this already; the flag then makes it a no-op.
    StopListening();
}

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    // The flag keeps a second key from registering this listener twice.
    if (!listening_) Translations::Global().AddListener(this);
    listening_ = true;
    Refresh();
}

void LocalizedText::StopListening() {
    if (listening_) Translations::Global().RemoveListener(this);
    listening_ = false;
}

void LocalizedText::Refresh() {
    if (key_.empty() || !gameObject) return;
    Text* label = gameObject->GetComponent<Text>();
    if (!label) return;
    const Translations& translations = Translations::Global();
    label->text = translations.Text(key_);
    label->font = translations.FontFamily();
}

LocalizedText* LocalizedText::Attach(Text* label, std::string key) {
    if (!label) return nullptr;
    LocalizedText* localized = label->gameObject->GetComponent<LocalizedText>();
    if (!localized) localized = label->gameObject->AddComponent<LocalizedText>();
    localized->SetKey(std::move(key));
    return localized;
}

}  // namespace engine
