#include "game/presentation/AudioManager.h"

void AudioManager::PlaySound(const std::string& name) {
    played_.push_back(name);
}

std::vector<std::string> AudioManager::TakePlayedSounds() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}
