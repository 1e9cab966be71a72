/*
 * Wraps one audio source: the playback calls set its volume, pitch or delay and hand over to the
 * source, doing nothing while none is bound. From activation to deactivation the component also
 * listens for kill cam, QTE, scene load and mute events, and a scope player for shots and the
 * Global timeline as well. A stop reaction first notes whether the source was playing, in
 * lastStatus or StatusBeforeEvent; the matching end reaction hands that flag to Resume, which
 * restarts only what was noted. Scene loads choose the mixer group, and Mute applies the music or
 * sound switch.
 */
#include "game/fx/sound/sound_player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/scene_manager.h"
#include "game/core/global.h"
#include "game/data/player_prefs_controller.h"
#include "game/fx/sound/sound_enemy_manager.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/mission/mission_initializer.h"
#include "game/player/options.h"
#include "game/player/weapon.h"

using Timelines = TimeManager::Timelines;

void RouteSource(engine::AudioSource& source, std::shared_ptr<engine::AudioMixerGroup> group) {
    if (group) source.SetOutputAudioMixerGroup(std::move(group));
}

void ApplySwitch(engine::AudioSource& source, bool switchOn) {
    source.SetMute(!switchOn);
}

void SoundPlayer::OnConstruct() {
    if (!source) source = GetComponent<engine::AudioSource>();
    if (playOnAwake && source) source->Play();
}

void SoundPlayer::OnActivated() {
    SoundKillCamEvents::StartKillCamEvent.Add(*this, &SoundPlayer::StartKillkam);
    SoundKillCamEvents::EndKillCamEvent.Add(*this, &SoundPlayer::EndKillkam);
    SoundQTEEvents::OnQTEStarted.Add(*this, &SoundPlayer::StartQTE);
    // Two different events end a QTE for this player. Whichever comes first resumes the source and
    // clears the flag, so the other one then does nothing.
    SoundQTEEvents::StartPart2EventEnd.Add(*this, &SoundPlayer::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Add(*this, &SoundPlayer::EndQTE);
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string&) { OnSceneLoaded(); });
    SoundManager::muteSound.Add(*this, &SoundPlayer::Mute);
    // OnDeactivated tests mixer again to decide what to remove, so mixer must keep its value while
    // the component is active.
    if (mixer == MixerType::scope) {
        Weapon::PostShoot.Add(*this, &SoundPlayer::shoot);
        try {
            if (TimeManager* time = TimeManager::Instance())
                time->RegisterItem(Timelines::Global, *this, false);
        } catch (const std::exception&) {
            // Without the timelines the scope sound simply does not pause.
        }
    }
    // Before the preferences are loaded the switches are not applied here; the muteSound
    // subscription above lets a later broadcast do it.
    if (PlayerPrefsController::init && Global::prefsLoaded) Mute();
}

void SoundPlayer::OnDeactivated() {
    SoundKillCamEvents::StartKillCamEvent.Remove(*this, &SoundPlayer::StartKillkam);
    SoundKillCamEvents::EndKillCamEvent.Remove(*this, &SoundPlayer::EndKillkam);
    SoundQTEEvents::OnQTEStarted.Remove(*this, &SoundPlayer::StartQTE);
    SoundQTEEvents::StartPart2EventEnd.Remove(*this, &SoundPlayer::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Remove(*this, &SoundPlayer::EndQTE);
    engine::SceneManager::sceneLoaded().Remove(this);
    SoundManager::muteSound.Remove(*this, &SoundPlayer::Mute);
    if (mixer == MixerType::scope) {
        Weapon::PostShoot.Remove(*this, &SoundPlayer::shoot);
        try {
            if (TimeManager* time = TimeManager::Instance()) time->UnregisterItem(Timelines::Global, *this);
        } catch (const std::exception&) {
            // The timelines may already be gone at shutdown.
        }
    }
}

// --- playback

void SoundPlayer::Play() {
    if (!source) return;
    source->SetVolume(maxVolume);
    source->Play();
}

// A single float means a delay here, while PlayOnce takes its single float as a pitch.
void SoundPlayer::Play(float delaySeconds) {
    if (!source) return;
    source->SetVolume(maxVolume);
    const int frequency = source->clip() ? source->clip()->frequency() : 44100;
    // The source takes its delay in samples: 0.25 s of a 44100 Hz clip gives 11025. A negative
    // delay counts as 0, which also keeps the unsigned cast below valid.
    const double samples = std::trunc(static_cast<double>(frequency) * std::max(0.0f, delaySeconds));
    source->Play(static_cast<std::uint64_t>(samples));
}

// The given volume is used as it is, without maxVolume. The pitch stays on the source, and the
// other Play overloads do not set it back.
void SoundPlayer::Play(float pitch, float volume) {
    if (!source) return;
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
}

void SoundPlayer::PlayOnce(float pitch) {
    if (!source || !source->clip()) return;
    source->SetPitch(pitch);
    source->PlayOneShot(source->clip());
}

void SoundPlayer::Stop() {
    if (source) source->Stop();
}

bool SoundPlayer::IsPlaying() const {
    return source && source->isPlaying();
}

void SoundPlayer::ChangeVolume(float n) {
    ChangeVolumeWithMaxVolume(n, maxVolume);
}

void SoundPlayer::ChangeVolumeWithMaxVolume(float n, float max) {
    // Only n is clamped, not max: with max 0.8, n = 0.25 gives 0.2 and n = 1.5 gives 0.8.
    if (source) source->SetVolume(max * std::clamp(n, 0.0f, 1.0f));
}

void SoundPlayer::SetCustomVolumeCurve(const SoundManager::Sound3DSetup& setup) {
    if (!source) return;
    source->SetMaxDistance(setup.maxDistance);
    source->SetCustomCurve(engine::AudioSourceCurveType::CustomRolloff, setup.rollOffCurve);
}

void SoundPlayer::Mute() {
    if (!source) return;
    ApplySwitch(*source,
                typeSound == SoundManager::typeSource::music ? Options::musicOn() : Options::soundOn());
}

// --- reactions

void SoundPlayer::Resume(bool& flag) {
    // One resumption per stop: without clearing, every later end event would
    // start the source again from the beginning.
    if (!flag) return;
    flag = false;
    if (source) source->Play();
}

void SoundPlayer::StartKillkam() {
    // The state has to be read before Stop, since afterwards the source would no longer count as
    // playing.
    lastStatus = IsPlaying();
    Stop();
}

void SoundPlayer::EndKillkam() {
    Resume(lastStatus);
}

void SoundPlayer::StartQTE() {
    // A flag apart from lastStatus, so the end of a kill cam does not use up what the QTE noted.
    StatusBeforeEvent = IsPlaying();
    Stop();
}

void SoundPlayer::EndQTE() {
    Resume(StatusBeforeEvent);
}

void SoundPlayer::shoot() {
    Stop();
}

void SoundPlayer::OnSceneLoaded() {
    (void)SoundEnemyManager::Instance();
    // Without a running mission the source keeps the output it already has.
    if (!MissionInitializer::instance || !source) return;
    const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get();
    if (groups == nullptr) return;
    switch (mixer) {
        case MixerType::scope:
            RouteSource(*source, groups->sfx());
            break;
        case MixerType::AmbientSound:
            RouteSource(*source, groups->bgSounds());
            break;
        case MixerType::Music:
            RouteSource(*source, groups->music());
            break;
        case MixerType::Weapon:
            RouteSource(*source, groups->weapon());
            break;
        case MixerType::none:
            break;
    }
}

// lastStatus serves this pause as well as the kill cam. For players that are not scope players the
// timeline calls change nothing.
void SoundPlayer::StopTime(Timelines from) {
    if (from != Timelines::Global || mixer != MixerType::scope) return;
    lastStatus = IsPlaying();
    if (source) source->Pause();
}

void SoundPlayer::StartTime(Timelines from, float) {
    if (from == Timelines::Global && mixer == MixerType::scope) Resume(lastStatus);
}

// Either StartTime or SetTime may bring the scope sound back; the first call clears the flag, so a
// second one does not start it again.
void SoundPlayer::SetTime(Timelines from, float) {
    if (from == Timelines::Global && mixer == MixerType::scope) Resume(lastStatus);
}
