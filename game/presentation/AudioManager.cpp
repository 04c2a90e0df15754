/*
 * Keeps volumes, position and the current music's name in its own fields and passes changes on to
 * the players when they exist. Position and playing state come from the music player if there is
 * one, otherwise from the fields. UseOutput must run before Awake, which copies the static
 * pointers, and Start applies the saved settings before starting the music, so muted music begins
 * silent.
 */
#include "game/presentation/AudioManager.h"

#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"

void AudioManager::UseOutput(engine::MusicPlayer* music, engine::SoundPlayer* sound) {
    outputMusic_ = music;
    outputSound_ = sound;
}

void AudioManager::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    MusicPlayer = outputMusic_;
    SoundPlayer = outputSound_;
    if (SoundPlayer) soundVolume_ = SoundPlayer->Volume();
}

void AudioManager::Start() {
    const engine::PreferencesStore& prefs = engine::Storage::Prefs();
    // A setting that was never saved counts as on.
    SetMusicVolume(prefs.GetInt(Key::Music, 1) == 0 ? 0.f : kStartMusicVolume);
    // Sound that is on keeps the player's own volume, read in Awake.
    if (prefs.GetInt(Key::Sound, 1) == 0) SetSoundVolume(0);
    // The frame rate (60) is the window's pacer's; the back button's role is Escape's, which
    // leaves the windowed game.
    if (!musicClip.empty()) PlayMusic(musicClip);
}

void AudioManager::PlayMusic(const std::string& name) {
    currentMusic_ = name;
    musicPosition_ = 0;
    musicPlaying_ = true;
    if (MusicPlayer) {
        MusicPlayer->SetLoop(true);
        musicPlaying_ = MusicPlayer->PlayMusic(name);
    }
}

void AudioManager::PlaySound(const std::string& name) {
    played_.push_back(name);
    // The 257th name pushes out the oldest, so the list stays bounded when nobody collects it.
    if (played_.size() > kPlayedKept) played_.pop_front();
    if (SoundPlayer) SoundPlayer->PlayEffect(name);
}

void AudioManager::TryPlaySound(const std::string& name) {
    if (AudioManager* audio = Instance()) audio->PlaySound(name);
}

void AudioManager::SwitchMusic(bool on) {
    SetMusicVolume(on ? 1.f : 0.f);
    // Muting does not stop the music, so usually only the volume has to come back.
    if (on && !IsMusicPlaying() && !currentMusic_.empty()) ResumeMusic();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (MusicPlayer) MusicPlayer->SetVolume(volume);
}

void AudioManager::SetSoundVolume(float volume) {
    soundVolume_ = volume;
    if (SoundPlayer) SoundPlayer->SetVolume(volume);
}

double AudioManager::MusicPosition() const {
    return MusicPlayer ? MusicPlayer->Position() : musicPosition_;
}

void AudioManager::SetMusicPosition(double seconds) {
    musicPosition_ = seconds < 0 ? 0 : seconds;
    if (MusicPlayer) MusicPlayer->SetPosition(seconds);
}

void AudioManager::StopMusic() {
    musicPlaying_ = false;
    if (MusicPlayer) MusicPlayer->Stop();
}

void AudioManager::ResumeMusic() {
    // With no music chosen yet, there is nothing to count as playing.
    musicPlaying_ = !currentMusic_.empty();
    if (MusicPlayer) MusicPlayer->Play();
}

bool AudioManager::IsMusicPlaying() const {
    return MusicPlayer ? MusicPlayer->IsPlaying() : musicPlaying_;
}

std::vector<std::string> AudioManager::TakePlayedSounds() {
    std::vector<std::string> out(played_.begin(), played_.end());
    played_.clear();
    return out;
}
