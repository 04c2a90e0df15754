#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AlsaMessages.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open() {
    if (open_) return true;
    // SDL's ALSA driver lets alsa-lib complain on stderr while it probes: ours is the one line.
    AlsaMessages::Quiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio device (%s); playing silently", SDL_GetError());
        return false;
    }
    sdlAudio_ = true;
    // Ogg Vorbis is what the clips ship as; a mixer without it still plays WAV.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("Audio: the audio device does not open (%s); playing silently",
                     Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void AudioDevice::Close() {
    if (open_) {
        // Channel -1 means all of them; effects and music are halted before the mixer closes
        // beneath them.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
    }
    if (sdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
    }
}

}  // namespace engine
