#pragma once
// The enemy's sound players, their 3-D fall-off taken from the sound
// manager's set-ups at creation, and the step, hit, death, roar and
// QTE-attack sounds at randomised pitch.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/min_max_slider.h"
#include "game/fx/sound/sound_enemy_manager.h"

class SoundMultiPlayer;
class SoundPlayer;
class EnemyAnimatorNew;

class EnemySounds : public engine::Component {
public:                           // engine callbacks
    void OnConstruct() override;  // the players' fall-off from the manager's set-ups
    void OnActivated() override;  // listens for the QTE attack; death and hit reach 500 units
    void OnDeactivated() override;

public:  // playback
    // Walking steps sound at animator speeds up to 22, running steps above.
    void PlayStepSound(bool isWalk);
    virtual void PlayRandomRoarSound();  // never with roar set-up 0
    virtual void PlayDeathSound();
    virtual void PlayHitSound();
    // Only the enemy whose clip raised the attack event plays it.
    void PlayQteAttackSound();

public:  // template set-up
    void SetupObject();
    void AddHit();
    void AddQTEAttack();
    void AddShake();

public:  // template data
    SoundEnemyManager::soundGroup Sound = SoundEnemyManager::soundGroup::small;
    engine::Ref<SoundMultiPlayer> stepSound;
    engine::Ref<SoundMultiPlayer> deathSound;
    engine::Ref<SoundMultiPlayer> roarSound;
    engine::Ref<SoundMultiPlayer> hitSound;
    engine::Ref<SoundMultiPlayer> qteattackSound;
    engine::Ref<SoundPlayer> ShakeDeath;
    engine::Ref<EnemyAnimatorNew> enemyAnimator;
    MinMaxSlider stepPitchRandom{0.9f, 1.1f};
    MinMaxSlider roarPitchRandom{0.9f, 1.1f};
    int stepSoundSetupNo = 0;
    int roarSoundSetupNo = 0;
    int deathSoundSetupNo = 0;

    static constexpr float kRunSpeedThreshold = 22;  // animator "Speed": calm walking
};
