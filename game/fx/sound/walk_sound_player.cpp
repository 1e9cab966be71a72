/*
 * Alternates two step clips on one source and, at each scene load, initialises the enemy sound
 * manager and, in a mission, routes the source to the sfx group.
 */
#include "game/fx/sound/walk_sound_player.h"

#include "engine/core/scene_manager.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/mission/mission_initializer.h"

void WalkSoundPlayer::OnFirstFrame() {
    if (source) source->SetClip(clip1);
}

void WalkSoundPlayer::OnActivated() {
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string&) { OnSceneLoaded(); });
}

void WalkSoundPlayer::OnDeactivated() {
    engine::SceneManager::sceneLoaded().Remove(this);
}

void WalkSoundPlayer::Play() {
    if (!source) return;
    // The source's current clip is the only memory of whose turn it is; anything other than clip1,
    // even no clip, leads to clip1.
    source->SetClip(source->clip() == clip1 ? clip2 : clip1);
    source->Play();
}

void WalkSoundPlayer::OnSceneLoaded() {
    if (SoundEnemyManager* manager = SoundEnemyManager::Instance()) manager->Init();
    if (!MissionInitializer::instance || !source) return;
    if (const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get()) RouteSource(*source, groups->sfx());
}
