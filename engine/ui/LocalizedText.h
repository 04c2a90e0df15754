#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/localization/Translations.h"

namespace engine {

class Text;

// Makes the Text on its object show the text of `key` in the package's current language, in
// that language's font, and redraws it whenever the language changes, hidden or not (a dialog
// that was never opened shows the right words the first time it is).
class LocalizedText : public Component, public LanguageListener {
  public:
    ~LocalizedText() override;

    const std::string& Key() const { return key_; }
    // Shows `key`'s text at once and follows the language from now on.
    void SetKey(std::string key);
    // Writes the current language's text and font into the label.
    void Refresh();

    void OnLanguageChanged() override { Refresh(); }

    // Adds a LocalizedText for `key` beside `label` (or reuses the one there) and draws it.
    static LocalizedText* Attach(Text* label, std::string key);

  protected:
    void Awake() override { Refresh(); }
    void OnDestroy() override { StopListening(); }

  private:
    void StopListening();

    std::string key_;
    bool listening_ = false;
};

}  // namespace engine
