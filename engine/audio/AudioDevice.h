#pragma once

namespace engine {

// The process's audio output, opened through SDL_mixer. Without a usable device (no sound card,
// no sound server, a driver that refuses) it says so in one logged line and stays silent:
// the players then accept every call and play nothing, and the game starts as usual. One
// device is open at a time. Main thread only.
class AudioDevice {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 16;  // one-shot effects that can sound at once

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output; false means silent mode. Opening an open device does nothing.
    bool Open();
    void Close();

    bool IsOpen() const { return open_; }
    bool IsSilent() const { return !open_; }

  private:
    bool open_ = false;
    bool sdlAudio_ = false;
};

}  // namespace engine
