#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace engine {
class MusicPlayer;
class SoundPlayer;
}  // namespace engine

// The game's background music and sound effects. Effects and music are asked for by name
// ("Sound/" + name, "Music/" + name). The windowed game hands over its two players before the
// scene is built (UseOutput); a headless run has none, and the manager then only keeps the
// volumes, the music position and the names of the effects played, which the driver reports.
class AudioManager : public Singleton<AudioManager> {
  public:
    // The players; null in a headless run. Settings and ads go through the methods below,
    // which work either way.
    engine::MusicPlayer* MusicPlayer = nullptr;
    engine::SoundPlayer* SoundPlayer = nullptr;
    // The scene's music, started from its beginning with the scene.
    std::string musicClip = "Theme";

    // Level of music that is on at start; the settings toggles set 1 or 0 later.
    static constexpr float kStartMusicVolume = 0.5f;
    // How many played names are kept for the driver between two snapshots.
    static constexpr size_t kPlayedKept = 256;

    // The players the next AudioManager to wake uses (the windowed game sets them once).
    static void UseOutput(engine::MusicPlayer* music, engine::SoundPlayer* sound);

    // Makes "Music/" + name the music and plays it from its beginning, looping.
    void PlayMusic(const std::string& name);
    // Plays the clip "Sound/" + name once, over any effect still sounding.
    void PlaySound(const std::string& name);
    // PlaySound on the scene's AudioManager; a scene without one stays silent.
    static void TryPlaySound(const std::string& name);

    // The settings' music toggle: on is full level, off mutes. Switched on, music that is not
    // playing starts again where it stood (an ad that closed while music was off left it
    // stopped).
    void SwitchMusic(bool on);

    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);

    // What the ads read before they stop the music and set again before they play it.
    double MusicPosition() const;
    void SetMusicPosition(double seconds);
    void StopMusic();
    // Plays the current music from the position set while it was stopped.
    void ResumeMusic();
    bool IsMusicPlaying() const;
    const std::string& CurrentMusic() const { return currentMusic_; }

    // The effects played since the last call, in order.
    std::vector<std::string> TakePlayedSounds();

  protected:
    void Awake() override;
    void Start() override;

  private:
    static inline engine::MusicPlayer* outputMusic_ = nullptr;
    static inline engine::SoundPlayer* outputSound_ = nullptr;

    std::deque<std::string> played_;
    std::string currentMusic_;
    float musicVolume_ = 1;
    float soundVolume_ = 1;
    double musicPosition_ = 0;  // where stopped music starts again (no player)
    bool musicPlaying_ = false;
};
