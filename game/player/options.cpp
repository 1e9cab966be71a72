#include "game/player/options.h"

#include "game/data/player_data.h"
#include "game/fx/sound_manager.h"

bool Options::musicOn() {
    return PlayerData::prefs().musicEnabled;
}

void Options::SetMusicOn(bool on) {
    PlayerData::prefs().musicEnabled = on;
    PlayerData::Save();
    SoundManager::muteSound.Fire();
}

bool Options::soundOn() {
    return PlayerData::prefs().soundEnabled;
}

void Options::SetSoundOn(bool on) {
    PlayerData::prefs().soundEnabled = on;
    PlayerData::Save();
    SoundManager::muteSound.Fire();
}
