/*
 * Runs the settings fly-out, its three stored switches and the language dialog. Set either opens
 * or closes: OpenSet restarts setOpenTween, whose completion calls FlyOut(0), and each member's
 * move starts the next one, while CloseSet stops this chain and puts the members back. The
 * switches go through Toggle, which writes the preference, and then change their picture and, for
 * music and sound, the audio. Start has to have built setOpenTween before an opening can animate.
 */
#include "game/presentation/SettingManager.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/localization/Translations.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/Key.h"
#include "game/engagement/DataManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Localization.h"
#include "game/presentation/UIManager.h"

using engine::Vector3;

namespace {

// A key that was never stored reads as 1, so a switch starts out on.
bool IsOn(const char* key) {
    return engine::Storage::Prefs().GetInt(key, 1) != 0;
}

void Picture(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void SettingManager::Start() {
    if (!continueBtn) return;
    engine::Transform* button = continueBtn;
    auto y = [button] { return button->LocalPosition().y; };
    auto setY = [button](float value) {
        Vector3 p = button->LocalPosition();
        button->SetLocalPosition({p.x, value, p.z});
    };
    // Built once and left paused; SetAutoKill(false) keeps it after it completes so that OpenSet
    // can restart it for each opening. The link ends it with the button's object, whose transform
    // the two lambdas use.
    setOpenTween = engine::TweenManager::Global()
                       .To(y, setY, kContinueY, kStepSeconds)
                       .SetEase(engine::Ease::Linear)
                       .SetLink(button->gameObject->LifeToken())
                       .SetAutoKill(false)
                       .SetUpdate(engine::UpdateType::Unscaled)
                       .OnComplete([this] { FlyOut(0); })
                       .Pause();
}

void SettingManager::OnDestroy() {
    // Both completions capture this, so neither tween may outlive the component.
    setOpenTween.Kill();
    memberTween_.Kill();
    Singleton::OnDestroy();
}

void SettingManager::FlyOut(size_t member) {
    // The chain ends after the last slot, or at the first empty one: with slot 2 null, slots 0 and
    // 1 fly out and slot 3 stays hidden.
    if (member >= setMember.size() || !setMember[member]) return;
    engine::GameObject* object = setMember[member];
    object->SetActive(true);
    Vector3 target{kMemberTargets[member][0], kMemberTargets[member][1], 0};
    memberTween_ = engine::TransformTweens::LocalMove(object->transform, target, kStepSeconds)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([this, member] { FlyOut(member + 1); });
}

void SettingManager::StopFlyOut() {
    // The first tween is only paused because it is reused; the member tween is made anew for each
    // step, so it can be killed.
    setOpenTween.Pause();
    memberTween_.Kill();
    memberTween_ = {};
}

bool SettingManager::IsFlyingOut() const {
    return setOpenTween.IsPlaying() || memberTween_.IsPlaying();
}

void SettingManager::Set() {
    AudioManager::TryPlaySound("Click");
    if (UIManager::IsShown(set ? set->transform : nullptr))
        CloseSet();
    else
        OpenSet();
}

void SettingManager::OpenSet() {
    UIManager* ui = UIManager::Instance();
    if (ui) {
        // The closing tween is paused first so that the two do not drive the panel at once.
        ui->panelCloseTween.Pause();
        if (ui->panel) ui->panel->gameObject->SetActive(true);
        ui->panelOpenTween.Restart();
    }
    if (set) set->SetActive(true);
    setOpenTween.Restart();
    Picture(setImg[1], IsOn(Key::Music) ? setSp[2] : setSp[3]);
    Picture(setImg[0], IsOn(Key::Sound) ? setSp[0] : setSp[1]);
    Picture(setImg[2], IsOn(Key::Vibrations) ? setSp[4] : setSp[5]);
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(DialogOpened{set ? set->transform : nullptr});
}

void SettingManager::CloseSet() {
    // Whatever of the fly-out is still running stops here: nothing appears after the close.
    StopFlyOut();
    if (UIManager* ui = UIManager::Instance()) {
        ui->panelOpenTween.Pause();
        ui->panelCloseTween.Restart();
    }
    // The language dialog belongs to the settings: it closes with them, as its own close would.
    if (UIManager::IsShown(selectLanguage ? selectLanguage->transform : nullptr)) {
        selectLanguage->SetActive(false);
        // Languages() does the same when it hides the dialog, so DataManager is told whichever way
        // the dialog closes.
        if (DataManager* data = DataManager::Instance()) data->Languages();
    }
    if (set) set->SetActive(false);
    for (engine::GameObject* member : setMember) {
        if (!member) continue;
        // FlyOut moves a member from wherever it stands, so each goes back to (0, 181), where the
        // continue button ends its slide, for the next opening.
        member->transform->SetLocalPosition({0, kContinueY, 0});
        member->SetActive(false);
    }
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(DialogClosed{set ? set->transform : nullptr});
}

bool SettingManager::Toggle(const char* key) {
    // Any non-zero value flips to 0, a missing one too, and 0 flips to 1.
    bool on = !IsOn(key);
    engine::Storage::Prefs().SetInt(key, on ? 1 : 0);
    return on;
}

void SettingManager::Music() {
    AudioManager::TryPlaySound("Click");
    bool on = Toggle(Key::Music);
    // Switched on, music an ad left stopped starts again.
    if (AudioManager* audio = AudioManager::Instance()) audio->SwitchMusic(on);
    Picture(setImg[1], on ? setSp[2] : setSp[3]);
}

void SettingManager::Sound() {
    AudioManager::TryPlaySound("Click");
    bool on = Toggle(Key::Sound);
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolume(on ? 1.f : 0.f);
    Picture(setImg[0], on ? setSp[0] : setSp[1]);
}

void SettingManager::Vibrations() {
    AudioManager::TryPlaySound("Click");
    // Only the switch and its picture: nothing in the game vibrates.
    bool on = Toggle(Key::Vibrations);
    Picture(setImg[2], on ? setSp[4] : setSp[5]);
}

void SettingManager::Languages() {
    AudioManager::TryPlaySound("Click");
    if (!selectLanguage) return;
    // One handler both opens and closes: the "Language" member and the dialog's "Ok" button call
    // it alike.
    if (UIManager::IsShown(selectLanguage->transform)) {
        selectLanguage->SetActive(false);
        if (DataManager* data = DataManager::Instance()) data->Languages();
    } else {
        selectLanguage->SetActive(true);
        LanguageStatus();
    }
}

void SettingManager::LanguageStatus() {
    Localization* localization = Localization::Instance;
    if (!localization) return;
    int k = static_cast<int>(localization->languageIsChinese);
    // Checked before anything is cleared, since k indexes arrays of three; a value outside them
    // leaves the marks as they were.
    if (k < 0 || k > 2) return;
    for (size_t i = 0; i < countryIcon.size(); ++i) {
        if (countryIcon[i]) {
            countryIcon[i]->sprite = countryIconSp[0];
            countryIcon[i]->SetNativeSize();
        }
        if (hook[i]) hook[i]->SetActive(false);
    }
    if (engine::Image* icon = countryIcon[static_cast<size_t>(k)]) {
        icon->sprite = countryIconSp[1];
        icon->SetNativeSize();
    }
    if (engine::GameObject* tick = hook[static_cast<size_t>(k)]) tick->SetActive(true);
}

void SettingManager::LanguageSwitch() {
    AudioManager::TryPlaySound("Click");
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::GameObject* pressed = events ? events->CurrentSelectedGameObject() : nullptr;
    std::optional<Language> chosen;
    // All three options share this handler, so the pressed object's name tells them apart; any
    // other name, or no selection, changes no language and only redraws the marks.
    if (pressed) {
        const std::string& name = pressed->Name();
        if (name == "Cn") chosen = Language::CN;
        if (name == "En") chosen = Language::EN;
        if (name == "Tw") chosen = Language::TW;
    }
    if (chosen) {
        // The package's language changes even when there is no Localization to store the choice.
        Localization::ShowPackageLanguage(*chosen);
        if (Localization* localization = Localization::Instance)
            localization->SetLanguageIsChinese(*chosen);
    }
    LanguageStatus();
}
