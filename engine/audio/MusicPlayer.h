#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

// The background music: one clip at a time, looping, with the position that the ads record
// before they stop the music and set again when they start it. As with a player component, the
// position set while stopped is where the next Play starts, and Stop rewinds to 0. Clips are
// loaded by resource name ("Music/Theme") and kept. A missing clip gives one logged line
// per name; on a silent device every call is accepted and the position is only remembered.
// SDL_mixer has one music stream, so one MusicPlayer at a time. Destroy it before its device.
class MusicPlayer {
  public:
    MusicPlayer(AudioDevice& device, std::filesystem::path assetsDir);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Makes the clip current, stopped at 0; false when it is missing (the current clip stays).
    bool SetClip(const std::string& resourceName);
    const std::string& Clip() const { return current_; }

    // Plays "Music/" + name from its beginning, looping.
    bool PlayMusic(const std::string& name);

    // Starts the current clip from the position set while stopped (0 after Stop).
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // Playing and not paused; false too once a clip that does not loop has run out.
    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }

    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // 0 mutes, 1 is full level; values outside are clamped.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Seconds into the current clip, and jumping there (negative counts as 0).
    double Position() const;
    void SetPosition(double seconds);
    // The clip's length in seconds; 0 when unknown or on a silent device.
    double Duration() const;

  private:
    enum class State { Stopped, Playing, Paused };
    struct Entry {
        Mix_Music* music = nullptr;
        bool found = false;
    };
    const Entry* Get(const std::string& resourceName);
    Mix_Music* CurrentMusic() const;

    AudioDevice& device_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Entry> clips_;
    std::string current_;
    State state_ = State::Stopped;
    bool loop_ = true;
    float volume_ = 1;
    double startAt_ = 0;  // where Play starts, and the position a silent device reports
};

}  // namespace engine
