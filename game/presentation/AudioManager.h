#pragma once

#include <string>
#include <vector>

#include "game/core/Singleton.h"

// Plays the game's sound effects and music. Every effect is asked for by name; a headless run
// only records the names, in order, for the driver to report.
class AudioManager : public Singleton<AudioManager> {
  public:
    // Plays the clip "Sound/" + name once.
    void PlaySound(const std::string& name);

    // The effects played since the last call, in order.
    std::vector<std::string> TakePlayedSounds();

  private:
    std::vector<std::string> played_;
};
