/*
 * Plays a three-part sound sequence for each kill cam: one source at once, then two more through
 * named delayed calls. InitSound, run by InitEvent, binds and routes the sources, and Mute does
 * nothing before it. The events are static members of the base SoundKillCamEvents, so they are the
 * same objects the other sound components subscribe to.
 */
#include "game/fx/sound/sound_kill_cam_manager.h"

#include "engine/core/method_table.h"
#include "game/core/static_reset.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"

namespace {
constexpr const char* kPithPlay = "PithPlay";
constexpr const char* kShotSound = "ShotSound";
}  // namespace

void SoundKillCamManager::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add(kPithPlay, &SoundKillCamManager::PithPlay);
    table.Add(kShotSound, &SoundKillCamManager::ShotSound);
}

void SoundKillCamManager::OnActivated() {
    Instance = *this;
    InitEvent.Add(*this, &SoundKillCamManager::InitSound);
    StartKillCamEvent.Add(*this, &SoundKillCamManager::StartKillkam);
    EndKillCamEvent.Add(*this, &SoundKillCamManager::EndKillCam);
    SoundManager::muteSound.Add(*this, &SoundKillCamManager::Mute);
}

void SoundKillCamManager::OnDeactivated() {
    InitEvent.Remove(*this, &SoundKillCamManager::InitSound);
    StartKillCamEvent.Remove(*this, &SoundKillCamManager::StartKillkam);
    EndKillCamEvent.Remove(*this, &SoundKillCamManager::EndKillCam);
    SoundManager::muteSound.Remove(*this, &SoundKillCamManager::Mute);
}

void SoundKillCamManager::InitSound() {
    const std::vector<engine::AudioSource*> found = gameObject().GetComponents<engine::AudioSource>();
    // The slot order matches the component order on the game object, and with fewer than three
    // sources the later slots keep what they hold.
    engine::Ref<engine::AudioSource>* const slots[] = {&snd_qte_start, &snd_qte_pitch, &weaponSource};
    for (size_t i = 0; i < 3 && i < found.size(); ++i) *slots[i] = *found[i];
    const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get();
    for (engine::Ref<engine::AudioSource>* slot : slots) {
        if (!*slot) continue;
        if ((*slot)->clip()) (*slot)->clip()->LoadAudioData();
        if (groups != nullptr) RouteSource(**slot, groups->sfx());
    }
    // Set before the call, since Mute returns while init is false.
    init = true;
    Mute();
}

void SoundKillCamManager::Mute() {
    if (!init) return;
    for (const auto* slot : {&snd_qte_start, &snd_qte_pitch, &weaponSource}) {
        if (*slot) ApplySwitch(**slot, Options::soundOn());
    }
}

void SoundKillCamManager::StartKillkam() {
    if (snd_qte_start) snd_qte_start->Play();
    // Counted from the start and never cancelled: the shot sounds even when
    // the kill cam ends first.
    Invoke(kPithPlay, 0.5f);
    Invoke(kShotSound, 1.2f);
}

void SoundKillCamManager::PithPlay() {
    if (snd_qte_pitch) snd_qte_pitch->Play();
}

void SoundKillCamManager::ShotSound() {
    if (weaponSource) weaponSource->Play();
}

// Stops the sources but not the delayed calls: a kill cam ending at 0.8 seconds cuts the first two
// sounds, and the shot still plays at 1.2.
void SoundKillCamManager::EndKillCam() {
    for (const auto* slot : {&snd_qte_start, &snd_qte_pitch, &weaponSource}) {
        if (*slot) (*slot)->Stop();
    }
}

void SoundKillCamManager::ResetForTesting() noexcept {
    Instance = nullptr;
    // These events are shared, so clearing them drops the handlers of other components too.
    InitEvent.Clear();
    StartKillCamEvent.Clear();
    EndKillCamEvent.Clear();
}

static const StaticReset kReset{"SoundKillCamManager", &SoundKillCamManager::ResetForTesting};
