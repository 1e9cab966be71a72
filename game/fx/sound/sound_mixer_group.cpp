/*
 * Chooses a mixer group for each kind of sound and fades the music, enemy and background levels.
 * InitMixer has to run first: it notes the underwater flag that Pick goes by and sets the full and
 * ducked levels, which are zero until then. The scope, kill-cam, post-game and reset handlers then
 * choose targets and go through StartDuck, which keeps one Duck routine running at a time. Once
 * the post-game begins, the end flag holds off the scope handlers until ResetMixer.
 */
#include "game/fx/sound/sound_mixer_group.h"

#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/mission/game_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/player/weapon.h"

void SoundMixerGroup::OnConstruct() {
    Instance = *this;
}

void SoundMixerGroup::OnActivated() {
    Weapon::onScopeEnabledStart.Add(*this, &SoundMixerGroup::ScopeOn);
    Weapon::onScopeDisabled.Add(*this, &SoundMixerGroup::ScopeOff);
    // A kill cam restores the levels just as closing the scope does. If both events come, the
    // second starts the fade again from the present levels.
    GameController::onKillCam.Add(*this, &SoundMixerGroup::ScopeOff);
    GameController::PostGame.Add(*this, &SoundMixerGroup::PostGame);
    Init.Add(*this, &SoundMixerGroup::InitMixer);
    Reset.Add(*this, &SoundMixerGroup::ResetMixer);
}

void SoundMixerGroup::OnDeactivated() {
    Weapon::onScopeEnabledStart.Remove(*this, &SoundMixerGroup::ScopeOn);
    Weapon::onScopeDisabled.Remove(*this, &SoundMixerGroup::ScopeOff);
    GameController::onKillCam.Remove(*this, &SoundMixerGroup::ScopeOff);
    GameController::PostGame.Remove(*this, &SoundMixerGroup::PostGame);
    Init.Remove(*this, &SoundMixerGroup::InitMixer);
    Reset.Remove(*this, &SoundMixerGroup::ResetMixer);
}

// --- levels

const std::shared_ptr<engine::AudioMixerGroup>& SoundMixerGroup::Pick(
    const std::shared_ptr<engine::AudioMixerGroup>& normal,
    const std::shared_ptr<engine::AudioMixerGroup>& under) const {
    return underwater ? under : normal;
}

float SoundMixerGroup::Read(const std::shared_ptr<engine::AudioMixerGroup>& normal,
                            const std::shared_ptr<engine::AudioMixerGroup>& under,
                            std::string_view parameter) const {
    const std::shared_ptr<engine::AudioMixerGroup>& group = Pick(normal, under);
    const std::shared_ptr<engine::AudioMixer> mixer = group ? group->audioMixer() : nullptr;
    float value = 0;
    // A missing group, a missing mixer and a failed read all give 0, which a caller cannot tell
    // from a real level of 0.
    if (mixer && !mixer->GetFloat(parameter, value)) value = 0;
    return value;
}

void SoundMixerGroup::Write(const std::shared_ptr<engine::AudioMixerGroup>& normal,
                            const std::shared_ptr<engine::AudioMixerGroup>& under, std::string_view parameter,
                            float value) {
    // Writing both sets keeps them level, so a mission that switches the underwater flag reads on
    // from where the last fade stood.
    for (const auto* group : {&under, &normal}) {
        if (!*group) continue;
        if (const std::shared_ptr<engine::AudioMixer> mixer = (*group)->audioMixer())
            mixer->SetFloat(parameter, value);
    }
}

float SoundMixerGroup::musicVolume() const {
    return Read(musicNormal, musicUnderwater, kVolumeMusic);
}
float SoundMixerGroup::enemiesVolume() const {
    return Read(enemisNormal, enemisUnderwater, kVolumeEnemies);
}
float SoundMixerGroup::bgVolume() const {
    return Read(bgSoundsNormal, bgSoundsUnderwater, kVolumeBg);
}
void SoundMixerGroup::SetMusicVolume(float value) {
    Write(musicNormal, musicUnderwater, kVolumeMusic, value);
}
void SoundMixerGroup::SetEnemiesVolume(float value) {
    Write(enemisNormal, enemisUnderwater, kVolumeEnemies, value);
}
void SoundMixerGroup::SetBgVolume(float value) {
    Write(bgSoundsNormal, bgSoundsUnderwater, kVolumeBg, value);
}

// --- routing

std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup::enemies() const {
    return Pick(enemisNormal, enemisUnderwater);
}
std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup::weapon() const {
    return Pick(weaponNormal, weaponUnderwater);
}
std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup::music() const {
    return Pick(musicNormal, musicUnderwater);
}
std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup::bgSounds() const {
    return Pick(bgSoundsNormal, bgSoundsUnderwater);
}
std::shared_ptr<engine::AudioMixerGroup> SoundMixerGroup::sfx() const {
    return Pick(sfxNormal, sfxUnderwater);
}

// --- operations

void SoundMixerGroup::InitMixer() {
    // The flag comes first, because the level reads below choose their group by it.
    underwater = MissionInitializer::isUnderwater;
    if (!fullLevelsTaken) {
        maxMusic = musicVolume();
        maxEnemis = enemiesVolume();
        maxBg = bgVolume();
        fullLevelsTaken = true;
    }
    const SoundEnemyManager* amounts = SoundEnemyManager::Instance();
    // A full level of -5 with an amount of 15 ducks to -20. Without a SoundEnemyManager the ducked
    // levels equal the full ones, so the scope lowers nothing.
    minMusic = maxMusic - (amounts ? amounts->musicMute : 0);
    minEnemis = maxEnemis - (amounts ? amounts->enemiesMute : 0);
    minBg = maxBg - (amounts ? amounts->bqSoundsMute : 0);
}

void SoundMixerGroup::ScopeOn() {
    if (!end) StartDuck(&SoundMixerGroup::ScopeOnIE);
}

void SoundMixerGroup::ScopeOff() {
    if (!end) StartDuck(&SoundMixerGroup::ScopeOffIE);
}

void SoundMixerGroup::PostGame() {
    // From here scope and kill-cam events are ignored and cannot bring the background back up.
    end = true;
    StartDuck(&SoundMixerGroup::MutePostGame);
}

void SoundMixerGroup::ResetMixer() {
    end = false;
    StartDuck(&SoundMixerGroup::ScopeOffIE);
}

// --- routines

engine::Routine SoundMixerGroup::ScopeOnIE() {
    // At 2 per second t reaches 1 after half a second. The targets go by value into the coroutine,
    // since the braced temporary is gone once this returns.
    return Duck({minMusic, minEnemis, minBg, true, true}, 2.0f);
}
engine::Routine SoundMixerGroup::ScopeOffIE() {
    return Duck({maxMusic, maxEnemis, maxBg, true, true}, 2.0f);
}
engine::Routine SoundMixerGroup::MutePostGame() {
    // Here t takes 1.5 seconds to reach 1. The two zeros are no targets: the false flags make Duck
    // leave music and enemies alone.
    return Duck({0, 0, minBg, false, false}, 1.0f / 1.5f);
}

void SoundMixerGroup::StartDuck(engine::Routine (SoundMixerGroup::*routine)()) {
    // Two routines moving the same levels toward different targets would
    // fight frame by frame; the newer request wins.
    StopRoutine(duck);
    // The routine comes in as a member pointer so that it is made only after the old one has
    // stopped.
    duck = StartRoutine((this->*routine)());
}

engine::Routine SoundMixerGroup::Duck(Targets targets, float ratePerSecond) {
    // Each step moves the present level a fraction t toward the target, so
    // the level closes in faster than linearly; t grows only while Global runs.
    float t = 0;
    while (t < 1) {
        // From 0 toward -20, steps at t 0.1 and 0.2 give -2 and then -5.6, since the second covers
        // a fifth of the remaining 18.
        if (targets.moveMusic) SetMusicVolume(musicVolume() + (targets.music - musicVolume()) * t);
        if (targets.moveEnemies) SetEnemiesVolume(enemiesVolume() + (targets.enemies - enemiesVolume()) * t);
        SetBgVolume(bgVolume() + (targets.bg - bgVolume()) * t);
        const TimeManager* time = TimeManager::Instance();
        if (time != nullptr && time->IsGlobalTimeActive()) t += ratePerSecond * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void SoundMixerGroup::ResetForTesting() {
    Instance = nullptr;
    Init.Clear();
    StartLoader.Clear();
    EndLoader.Clear();
    Reset.Clear();
}

static const StaticReset kReset{"SoundMixerGroup", &SoundMixerGroup::ResetForTesting};
