#pragma once
// Which enemy sounds exist and which enemies may be heard: the registry of
// enemy clips by size group, the list of the mission's enemies nearest to the
// player (refreshed every 3 s) that limits voices and footsteps per map, and
// the three amounts the mixer ducks by under the scope.
//
//   if (SoundEnemyManager* sounds = SoundEnemyManager::Instance();
//       sounds && sounds->playGeneral(enemy.GetInstanceID())) roar.Play();

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "game/core/persistent_singleton.h"

class NavPointEnemyController;

// One clip of the registry and the size groups that may use it.
struct SoundTypeGeneral {
    std::shared_ptr<engine::AudioClip> sound;
    bool small = false;
    bool medium = false;
    bool large = false;
    bool underwater = false;
    bool zombies = false;
};

class SoundEnemyManager final : public PersistentSingleton<SoundEnemyManager> {
public:
    enum class soundGroup : int { small = 0, medium = 1, large = 2, underwater = 3, zombies = 4 };
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;
    void OnFirstFrame() override;  // starts the repeated refresh: after 1 s, then every 3 s

public:  // the nearest enemies
    void UpdateCacheEnemy();
    // The limits of the active map scene; 0 for any other scene.
    [[nodiscard]] int32_t MaxGeneral() const;
    [[nodiscard]] int32_t MaxStep() const;
    // Whether the enemy with this scene-object id is among the nearest at the
    // last refresh; false when a cached enemy is gone.
    [[nodiscard]] bool playGeneral(int enemyId) const;
    [[nodiscard]] bool playStep(int enemyId) const;
    // The manager when one has been made; never makes one.
    [[nodiscard]] static SoundEnemyManager* Existing() noexcept { return _instance.Get(); }
    // The footstep player calls it after each scene load; nothing to do.
    void Init() {}

public:  // clips of a group, present ones in registry order; none for zombies or without a manager
    [[nodiscard]] static Clips getAllSoundGeneral(soundGroup group);
    [[nodiscard]] static Clips getAllSoundHit(soundGroup group);
    [[nodiscard]] static Clips getAllSoundStep(soundGroup group);
    [[nodiscard]] static Clips getAllSoundDeath(soundGroup group);
    [[nodiscard]] static Clips getAllSoundQTEAttack(soundGroup group);

public:  // editing the registry (the editor's; the game never calls them)
    void newSoundGeneral() { SoundGeneral.emplace_back(); }
    void newSoundHit() { SoundHit.emplace_back(); }
    void newSoundStep() { SoundStep.emplace_back(); }
    void newSoundDeath() { SoundDeath.emplace_back(); }
    void newSoundQTEAttack() { SoundQTEAttack.emplace_back(); }
    void delSoundGeneral(int index) { Erase(SoundGeneral, index); }
    void delSoundHit(int index) { Erase(SoundHit, index); }
    void delSoundStep(int index) { Erase(SoundStep, index); }
    void delSoundDeath(int index) { Erase(SoundDeath, index); }
    void delSoundQTEAttack(int index) { Erase(SoundQTEAttack, index); }

public:  // scene data and state
    std::vector<SoundTypeGeneral> SoundGeneral;
    std::vector<SoundTypeGeneral> SoundHit;
    std::vector<SoundTypeGeneral> SoundStep;
    std::vector<SoundTypeGeneral> SoundDeath;
    std::vector<SoundTypeGeneral> SoundQTEAttack;
    float musicMute = 0;
    float bqSoundsMute = 0;
    float enemiesMute = 0;
    std::vector<engine::Ref<NavPointEnemyController>> Enemy;  // nearest first
    int32_t MaxStepMap1 = 0;
    int32_t MaxStepMap2 = 0;
    int32_t MaxStepMap3 = 0;
    int32_t MaxStepMap4 = 0;
    int32_t MaxStepMap5 = 0;
    int32_t MaxStepMapUnderwater = 0;
    int32_t MaxGeneralMap1 = 0;
    int32_t MaxGeneralMap2 = 0;
    int32_t MaxGeneralMap3 = 0;
    int32_t MaxGeneralMap4 = 0;
    int32_t MaxGeneralMap5 = 0;
    int32_t MaxGeneralMapUnderwater = 0;

private:
    struct MapLimits {
        int32_t general;
        int32_t step;
    };
    [[nodiscard]] MapLimits LimitsOfActiveScene() const;
    [[nodiscard]] bool AmongNearest(int enemyId, int32_t limit) const;
    static Clips ClipsOf(std::vector<SoundTypeGeneral> SoundEnemyManager::*list, soundGroup group);
    static void Erase(std::vector<SoundTypeGeneral>& list, int index);
};
