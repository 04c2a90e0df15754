#pragma once

#include <array>
#include <string>

#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"
#include "game/presentation/Language.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The settings: the settings button opens a fly-out (the continue button slides up, then the
// four members fly out one after another) with the sound, music and vibration switches and the
// language button; the language dialog has one option per language ("Cn", "En", "Tw") with its
// icon and tick. Switches are stored at once ("Music", "Sound", "Vibrations": 1 on, 0 off; any
// value but 0 counts as on). A language picked takes effect on every label at once and on the
// game's text tables (DataManager) when the language dialog closes.
//
// Closing the settings stops the fly-out wherever it is, so members never appear after the
// close and the next opening plays it from the start.
class SettingManager : public Singleton<SettingManager> {
  public:
    engine::Tween setOpenTween;

    // Scene data.
    engine::GameObject* set = nullptr;
    engine::GameObject* selectLanguage = nullptr;
    engine::Transform* continueBtn = nullptr;
    std::array<engine::GameObject*, 4> setMember{};
    std::array<engine::GameObject*, 3> hook{};  // by Language
    // [0] sound on, [1] sound off, [2] music on, [3] music off, [4] vibration on, [5] off.
    std::array<std::string, 6> setSp;
    // [0] not selected, [1] selected.
    std::array<std::string, 2> countryIconSp;
    std::array<engine::Image*, 3> setImg{};       // [0] sound, [1] music, [2] vibration
    std::array<engine::Image*, 3> countryIcon{};  // by Language

    // Where the continue button ends and the members start from and fly to (local).
    static constexpr float kContinueY = 181;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr std::array<std::array<float, 2>, 4> kMemberTargets{
        {{-334, 59}, {-149, -163}, {149, -163}, {334, 59}}};

    // The button handlers; each plays "Click" first.
    void Set();
    void Music();
    void Sound();
    void Vibrations();
    void Languages();
    void LanguageSwitch();

    // Whether any step of the fly-out is still moving.
    bool IsFlyingOut() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void LanguageStatus();
    void OpenSet();
    void CloseSet();
    void FlyOut(size_t member);
    void StopFlyOut();
    // A switch: flips the stored value; returns whether it is now on.
    static bool Toggle(const char* key);

    engine::Tween memberTween_;  // the fly-out step now running, after the first
};
