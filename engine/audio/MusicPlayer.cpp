/*
 * Plays one music clip at a time over SDL_mixer's single stream. Each name is looked up and loaded
 * once into a cache, and SetClip stops the old clip before making the new one current. Play, Stop,
 * Pause and Resume move a small state machine that also advances on a silent device, where
 * startAt_ stands in for the stream's position.
 */
#include "engine/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClipPath.h"
#include "engine/core/Log.h"

namespace engine {

MusicPlayer::MusicPlayer(AudioDevice& device, std::filesystem::path assetsDir)
    : device_(device), assetsDir_(std::move(assetsDir)) {}

MusicPlayer::~MusicPlayer() {
    if (device_.IsOpen()) Mix_HaltMusic();
    for (auto& [name, entry] : clips_) {
        if (entry.music) Mix_FreeMusic(entry.music);
    }
}

const MusicPlayer::Entry* MusicPlayer::Get(const std::string& resourceName) {
    auto found = clips_.find(resourceName);
    if (found == clips_.end()) {
        Entry entry;
        const std::filesystem::path file = AudioClipPath::Find(assetsDir_, resourceName);
        if (file.empty()) {
            Log::Error("Audio: no clip \"%s\" under %s", resourceName.c_str(),
                       assetsDir_.string().c_str());
        } else if (!device_.IsOpen()) {
            // With no device nothing is loaded: an existing file counts as found while its music
            // stays null, which the other methods check for.
            entry.found = true;
        } else {
            entry.music = Mix_LoadMUS(file.string().c_str());
            entry.found = entry.music != nullptr;
            if (!entry.music) {
                Log::Error("Audio: the clip %s does not load: %s", file.string().c_str(),
                           Mix_GetError());
            }
        }
        // Failures are stored as well, which keeps later requests from searching the disk again.
        found = clips_.emplace(resourceName, entry).first;
    }
    return found->second.found ? &found->second : nullptr;
}

Mix_Music* MusicPlayer::CurrentMusic() const {
    auto found = clips_.find(current_);
    return found == clips_.end() ? nullptr : found->second.music;
}

bool MusicPlayer::SetClip(const std::string& resourceName) {
    if (!Get(resourceName)) return false;
    // Reached only once the new clip is found, so a missing one does not interrupt the current
    // music. Stop also clears startAt_, so the new clip begins at 0.
    Stop();
    current_ = resourceName;
    return true;
}

bool MusicPlayer::PlayMusic(const std::string& name) {
    if (!SetClip("Music/" + name)) return false;
    Play();
    return true;
}

void MusicPlayer::Play() {
    if (current_.empty()) return;
    Mix_Music* music = CurrentMusic();
    if (music && device_.IsOpen()) {
        Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
        // A loop count of -1 repeats without end. The fade lasts 0 ms; this call is used because
        // it accepts a start position.
        if (Mix_FadeInMusicPos(music, loop_ ? -1 : 0, 0, startAt_) != 0) {
            Log::Error("Audio: %s does not play: %s", current_.c_str(), Mix_GetError());
            // A failed start leaves state_ as it was.
            return;
        }
    }
    state_ = State::Playing;
}

void MusicPlayer::Stop() {
    if (state_ != State::Stopped && device_.IsOpen()) Mix_HaltMusic();
    state_ = State::Stopped;
    startAt_ = 0;
}

void MusicPlayer::Pause() {
    if (state_ != State::Playing) return;
    if (device_.IsOpen()) Mix_PauseMusic();
    state_ = State::Paused;
}

void MusicPlayer::Resume() {
    if (state_ != State::Paused) return;
    if (device_.IsOpen()) Mix_ResumeMusic();
    state_ = State::Playing;
}

bool MusicPlayer::IsPlaying() const {
    if (state_ != State::Playing) return false;
    // Without a stream to ask, the remembered state is the answer.
    if (!device_.IsOpen() || !CurrentMusic()) return true;
    return Mix_PlayingMusic() != 0;
}

void MusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (device_.IsOpen()) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

double MusicPlayer::Position() const {
    Mix_Music* music = CurrentMusic();
    if (state_ != State::Stopped && music && device_.IsOpen()) {
        const double seconds = Mix_GetMusicPosition(music);
        // SDL_mixer reports a negative position when it cannot tell; startAt_ is the fallback.
        if (seconds >= 0) return seconds;
    }
    return startAt_;
}

void MusicPlayer::SetPosition(double seconds) {
    // Kept even while stopped, since the next Play starts from here.
    startAt_ = std::max(0.0, seconds);
    if (state_ != State::Stopped && CurrentMusic() && device_.IsOpen()) {
        Mix_SetMusicPosition(startAt_);
    }
}

double MusicPlayer::Duration() const {
    Mix_Music* music = CurrentMusic();
    if (!music || !device_.IsOpen()) return 0;
    // An unknown length comes back negative and becomes 0.
    return std::max(0.0, Mix_MusicDuration(music));
}

}  // namespace engine
