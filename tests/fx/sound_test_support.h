#pragma once
// The sound tests' fixture: the effects' fixture with a saved record for the
// switches, the enemy sound manager's template and players made on inactive
// objects with a clip of a given length.

#include <memory>

#include "engine/audio/audio_source.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound/walk_sound_player.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {

class SoundTest : public FxTest {
protected:
    SoundTest() {
        PlayerPrefsController::prefsContainer.emplace();
        engine::Resources::RegisterTemplate(
            "SoundEnemyManager", [](engine::GameObject& root) { root.AddComponent<SoundEnemyManager>(); });
        engine::Resources::RegisterTemplate(
            "SoundManager", [](engine::GameObject& root) { root.AddComponent<SoundManager>(); });
    }
    ~SoundTest() override { PlayerPrefsController::prefsContainer.reset(); }

    static engine::AudioSource& Source(engine::GameObject& object, const char* clip, float length,
                                       bool loop = false) {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(engine::AudioClip::Create(clip, length));
        source.SetLoop(loop);
        return source;
    }

    // An active player of one clip.
    static SoundPlayer& Player(const char* name, float length, bool loop = false,
                               SoundManager::typeSource type = SoundManager::typeSource::sound,
                               SoundPlayer::MixerType mixer = SoundPlayer::MixerType::none,
                               float maxVolume = 0.8f) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        auto& source = Source(object, name, length, loop);
        auto& player = object.AddComponent<SoundPlayer>();
        player.source = source;
        player.typeSound = type;
        player.mixer = mixer;
        player.maxVolume = maxVolume;
        object.SetActive(true);
        return player;
    }

    // An active footstep player: steps "step1" and "step2" of 0.3 s on a source of its own.
    static WalkSoundPlayer& Walker() {
        engine::GameObject& object = Inactive("Walk");
        auto& walk = object.AddComponent<WalkSoundPlayer>();
        walk.source = Source(object, "none", 1);
        walk.clip1 = engine::AudioClip::Create("step1", 0.3f);
        walk.clip2 = engine::AudioClip::Create("step2", 0.3f);
        object.SetActive(true);
        return walk;
    }
};

}  // namespace fxtest
