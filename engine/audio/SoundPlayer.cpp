/*
 * Plays overlapping sound effects on SDL_mixer's channels. Load and Play both go through Get,
 * which finds and decodes a clip on first request and answers from the cache afterwards, failures
 * included. Play then takes a free channel or reclaims the oldest one. Volume, stopping and
 * counting apply to all channels at once.
 */
#include "engine/audio/SoundPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClipPath.h"
#include "engine/core/Log.h"

namespace engine {

SoundPlayer::SoundPlayer(AudioDevice& device, std::filesystem::path assetsDir)
    : device_(device), assetsDir_(std::move(assetsDir)) {}

SoundPlayer::~SoundPlayer() {
    // Channels are halted before the chunks they read from are freed.
    if (device_.IsOpen()) Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
}

// The returned reference stays valid while more clips are added, because std::map does not move
// its elements.
const SoundPlayer::Clip& SoundPlayer::Get(const std::string& resourceName) {
    auto found = clips_.find(resourceName);
    if (found != clips_.end()) return found->second;
    Clip clip;
    const std::filesystem::path file = AudioClipPath::Find(assetsDir_, resourceName);
    if (file.empty()) {
        Log::Error("Audio: no clip \"%s\" under %s", resourceName.c_str(),
                   assetsDir_.string().c_str());
    } else if (!device_.IsOpen()) {
        clip.found = true;  // nothing to decode for: the device is silent
    } else {
        clip.chunk = Mix_LoadWAV(file.string().c_str());
        clip.found = clip.chunk != nullptr;
        if (!clip.chunk) {
            Log::Error("Audio: the clip %s does not load: %s", file.string().c_str(),
                       Mix_GetError());
        }
    }
    return clips_.emplace(resourceName, clip).first->second;
}

bool SoundPlayer::Load(const std::string& resourceName) {
    return Get(resourceName).found;
}

void SoundPlayer::Play(const std::string& resourceName) {
    const Clip& clip = Get(resourceName);
    if (!clip.chunk || !device_.IsOpen()) return;
    // SetVolume on a closed device only stores the level, so it is applied here before the effect
    // starts. With MIX_MAX_VOLUME at 128, a volume of 0.25 gives 32.
    Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    // Channel -1 asks for the first free one, and 0 means no repeats.
    if (Mix_PlayChannel(-1, clip.chunk, 0) >= 0) return;
    // Every channel is busy: the effect that started first is nearly over, so it gives way.
    const int oldest = Mix_GroupOldest(-1);
    // A negative result means no channel was playing, so there is none to reclaim.
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    Mix_PlayChannel(oldest, clip.chunk, 0);
}

void SoundPlayer::StopAll() {
    if (device_.IsOpen()) Mix_HaltChannel(-1);
}

void SoundPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (device_.IsOpen()) Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

int SoundPlayer::PlayingCount() const {
    return device_.IsOpen() ? Mix_Playing(-1) : 0;
}

}  // namespace engine
