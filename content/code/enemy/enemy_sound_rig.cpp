/*
 * Assembles an enemy's audio: child objects of the root carry the players, EnemySounds on the root
 * refers to them, and the event receiver on the model refers to EnemySounds. The id picks a size
 * group, and that group sets the pitch ranges, the set-up numbers and whether the model gets a
 * heavy step effect.
 */
#include "content/code/enemy/enemy_sound_rig.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_effects.h"
#include "game/enemy/enemy_event_receiver.h"
#include "game/enemy/enemy_sounds.h"
#include "game/fx/sound/sound_multi_player.h"
#include "game/fx/sound/sound_player.h"

namespace content {
namespace {

using Group = SoundEnemyManager::soundGroup;
using Kind = SoundMultiPlayer::typeSource;

// Kinds take turns through the three sizes; the zombie variants share one group.
Group GroupOf(int id) {
    // Ids 1, 2 and 3 give small, medium and large, and 4 is small again; anything above 100 is a
    // zombie. The id must be at least 1, as 0 would index before the array.
    if (id > 100) return Group::zombies;
    constexpr Group kSizes[] = {Group::small, Group::medium, Group::large};
    return kSizes[(id - 1) % 3];
}

engine::AudioSource& Source3D(engine::GameObject& object, const char* clip) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1);
    source.SetRolloffMode(engine::AudioRolloffMode::Custom);
    // A null clip leaves the source empty, as MultiPlayer asks for; other callers name a clip
    // under "Audio/Clips/".
    if (clip != nullptr)
        source.SetClip(engine::Resources::LoadAsset<engine::AudioClip>(std::string("Audio/Clips/") + clip));
    return source;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

SoundMultiPlayer& MultiPlayer(engine::GameObject& root, const char* name, Kind kind, float volume) {
    engine::GameObject& child = Child(root, name);
    engine::AudioSource& source = Source3D(child, nullptr);
    auto& player = child.AddComponent<SoundMultiPlayer>();
    player.source = source;  // the enemy's set-up reaches it before the player's own creation
    player.typ = kind;
    player.maxVolume = volume;
    return player;
}

}  // namespace

void BuildEnemySoundRig(engine::GameObject& root, engine::GameObject& model, EnemyAnimatorNew& animator,
                        int id) {
    auto& sounds = root.AddComponent<EnemySounds>();
    const Group group = GroupOf(id);
    sounds.Sound = group;
    sounds.enemyAnimator = animator;
    sounds.stepSound = MultiPlayer(root, "StepSound", Kind::Step, 0.7f);
    sounds.deathSound = MultiPlayer(root, "DeathSound", Kind::Death, 1.0f);
    sounds.roarSound = MultiPlayer(root, "RoarSound", Kind::General, 1.0f);
    sounds.hitSound = MultiPlayer(root, "HitSound", Kind::Hit, 0.9f);
    sounds.qteattackSound = MultiPlayer(root, "QteSound", Kind::QTEAttack, 1.0f);
    // Has a single fixed clip, so it takes a plain SoundPlayer and its source is filled here.
    engine::GameObject& thud = Child(root, "ShakeDeath");
    auto& thudPlayer = thud.AddComponent<SoundPlayer>();
    thudPlayer.source = Source3D(thud, "enemy_death_thud");
    sounds.ShakeDeath = thudPlayer;
    // Larger bodies sound deeper and carry further.
    const int size = group == Group::large ? 2 : group == Group::medium ? 1 : 0;
    // Steps range from 1.05 to 1.15 for small bodies and from 0.85 to 0.95 for large ones. Zombies
    // have size 0 and so share the small range.
    sounds.stepPitchRandom = {1.05f - 0.1f * size, 1.15f - 0.1f * size};
    sounds.roarPitchRandom = {0.95f - 0.05f * size, 1.1f - 0.05f * size};
    // Step and roar set-ups count from 1, death set-ups from 0: a large body gets 3, 3 and 2, a
    // zombie 1, 1 and 0.
    sounds.stepSoundSetupNo = size + 1;
    sounds.roarSoundSetupNo = group == Group::zombies ? 1 : size + 1;
    sounds.deathSoundSetupNo = group == Group::zombies ? 0 : size;

    model.AddComponent<EnemyEventReceiver>().enemySounds = sounds;
    // Applies to ids 3, 6, 9 and so on up to 99. The step source sits on the model itself, not on
    // a child of the root like the players above.
    if (group == Group::large) {
        auto& effects = model.AddComponent<EnemyEffects>();
        effects.stepSoundSource = Source3D(model, "enemy_heavy_step");
        effects.shakeStartDistance = 35;
        effects.shakeMaxIntensityDistance = 8;
        effects.shakeTime = 0.35f;
        effects.shakeAmount = {0.05f, 0.12f, 0.0f};
    }
}

}  // namespace content
