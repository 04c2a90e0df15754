#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Plays short effects as one-shots that overlap: each Play takes a free mixer channel, and when
// all are busy the one that started longest ago makes room. Clips are loaded by resource name
// ("Sound/Click") from the assets folder on first use and kept. A missing or damaged clip gives
// one logged line per name and plays nothing. On a silent device every call is accepted and
// nothing sounds. Destroy the players before their device.
class SoundPlayer {
  public:
    SoundPlayer(AudioDevice& device, std::filesystem::path assetsDir);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Loads the clip now; whether it is there (on a silent device: whether its file exists).
    bool Load(const std::string& resourceName);

    // Plays the clip once on top of whatever is sounding.
    void Play(const std::string& resourceName);
    // Plays "Sound/" + name, the way game code names its effects.
    void PlayEffect(const std::string& name) { Play("Sound/" + name); }

    void StopAll();

    // 0 mutes, 1 is full level; values outside are clamped.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // How many channels are sounding now (0 on a silent device).
    int PlayingCount() const;

  private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        bool found = false;
    };
    const Clip& Get(const std::string& resourceName);

    AudioDevice& device_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Clip> clips_;
    float volume_ = 1;
};

}  // namespace engine
