/*
 * Crossfades from a calm audio source to an alert one when ShootAlertEvent fires, and plays random
 * clips of the loaded map on a third source. OnConstruct binds the sources by component order;
 * OnSceneLoaded then picks the clip list and books the first PlaySound, which books each later one
 * itself. Alert raises a flag that holds off further crossfades until SilenceAlert clears it. The
 * kill-cam and QTE handlers share StatusBeforeEvent to resume the alert layer they stopped.
 */
#include "game/fx/sound/sound_in_game_manager.h"

#include <string_view>

#include "engine/core/method_table.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/fx/sound/sound_events.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"
#include "game/player/weapon.h"

namespace {
// Registration, Invoke and CancelInvoke must use the same name, or the ambience chain cannot be
// booked or cancelled.
constexpr const char* kPlaySound = "PlaySound";

void Preload(const engine::Ref<engine::AudioSource>& source) {
    if (source && source->clip()) source->clip()->LoadAudioData();
}
}  // namespace

void SoundInGameManager::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add(kPlaySound, &SoundInGameManager::PlaySound);
}

void SoundInGameManager::TakeSources() {
    // OnConstruct and Init both come here, so a set audio1 means the sources are taken. An audio1
    // assigned in advance also keeps the other two from being looked up.
    if (audio1) return;
    const std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    // Component order decides the role: first calm, second alert, third ambience. With only two
    // sources mapGeneral stays empty and PlaySound does nothing.
    if (sources.size() > 0) audio1 = *sources[0];
    if (sources.size() > 1) audio2 = *sources[1];
    if (sources.size() > 2) mapGeneral = *sources[2];
}

void SoundInGameManager::OnConstruct() {
    TakeSources();
    Preload(audio1);
    Preload(audio2);
    if (audio2) audio2->SetVolume(0);
}

void SoundInGameManager::Init() {
    OnConstruct();
    instance = *this;
}

void SoundInGameManager::OnActivated() {
    Weapon::ShootAlertEvent.Add(*this, &SoundInGameManager::Alert);
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string& name) { OnSceneLoaded(name); });
    SoundKillCamEvents::StartKillCamEvent.Add(*this, &SoundInGameManager::StartKillkam);
    SoundKillCamEvents::EndKillCamEvent.Add(*this, &SoundInGameManager::EndKillkam);
    SoundQTEEvents::OnQTEStarted.Add(*this, &SoundInGameManager::StartQTE);
    // A QTE can end in its second part or in its death part; both lead to EndQTE, which clears its
    // flag on the first and ignores a second.
    SoundQTEEvents::StartPart2EventEnd.Add(*this, &SoundInGameManager::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Add(*this, &SoundInGameManager::EndQTE);
    SoundManager::muteSound.Add(*this, &SoundInGameManager::Mute);
}

void SoundInGameManager::OnDeactivated() {
    Weapon::ShootAlertEvent.Remove(*this, &SoundInGameManager::Alert);
    engine::SceneManager::sceneLoaded().Remove(this);
    SoundKillCamEvents::StartKillCamEvent.Remove(*this, &SoundInGameManager::StartKillkam);
    SoundKillCamEvents::EndKillCamEvent.Remove(*this, &SoundInGameManager::EndKillkam);
    SoundQTEEvents::OnQTEStarted.Remove(*this, &SoundInGameManager::StartQTE);
    SoundQTEEvents::StartPart2EventEnd.Remove(*this, &SoundInGameManager::EndQTE);
    SoundQTEEvents::StartDeathQTEEndEvent.Remove(*this, &SoundInGameManager::EndQTE);
    SoundManager::muteSound.Remove(*this, &SoundInGameManager::Mute);
}

// The calm layer comes back to its level from before the first alert, so the
// next mission's alert fades to that level and not to the near silence the
// last crossfade left.
void SoundInGameManager::SilenceAlert() {
    // The fade has to stop first, since its next step would overwrite the volumes set below.
    if (alertFade) StopRoutine(alertFade);
    alertFade = {};
    if (audio2) {
        audio2->SetVolume(0);
        audio2->Stop();
    }
    if (audio1 && calmVolume) audio1->SetVolume(*calmVolume);
    alert = false;
}

void SoundInGameManager::Reset() {
    SilenceAlert();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->FadeInGameMusic();
}

void SoundInGameManager::Mute() {
    if (audio1) ApplySwitch(*audio1, Options::musicOn());
    if (audio2) ApplySwitch(*audio2, Options::musicOn());
    if (mapGeneral) ApplySwitch(*mapGeneral, Options::soundOn());
}

// --- map ambience

void SoundInGameManager::ScheduleNext() {
    // Equal or reversed limits skip the draw: 8 and 5 give 8 seconds.
    const int seconds =
        maxTimeRandom > minTimeRandom ? engine::Random::Range(minTimeRandom, maxTimeRandom) : minTimeRandom;
    Invoke(kPlaySound, static_cast<float>(seconds));
}

// thisMapClip points into this component's own lists and copies nothing. A scene that is no map
// sets it to null, and a PlaySound still pending then returns without booking another, which ends
// the chain.
void SoundInGameManager::OnSceneLoaded(const std::string& sceneName) {
    const std::string_view name = sceneName;
    if (name == "Map1Harbor")
        thisMapClip = &map1;
    else if (name == "Map2City")
        thisMapClip = &map2;
    else if (name == "Map3Desert")
        thisMapClip = &map3;
    else if (name == "Map4Temple")
        thisMapClip = &map4;
    else if (name == "Map5Base")
        thisMapClip = &map5;
    else if (name == "MapUnderwater")
        thisMapClip = &mapudenrwater;
    else
        thisMapClip = nullptr;

    if (thisMapClip != nullptr) {
        // One chain per map: a call still pending from the last map would run
        // beside the new one and double the ambience at every load.
        CancelInvoke(kPlaySound);
        ScheduleNext();
        if (const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get()) {
            if (audio1) RouteSource(*audio1, groups->music());
            if (audio2) RouteSource(*audio2, groups->music());
            if (mapGeneral) RouteSource(*mapGeneral, groups->bgSounds());
        }
        if (mapGeneral && mapGeneral->isPlaying()) mapGeneral->Stop();
        for (const auto& clip : *thisMapClip) {
            if (clip) clip->LoadAudioData();
        }
    }
    if (alert) SilenceAlert();
}

void SoundInGameManager::PlaySound() {
    if (thisMapClip == nullptr || thisMapClip->empty() || !mapGeneral) return;
    const Clips& clips = *thisMapClip;
    mapGeneral->SetClip(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
    mapGeneralStartVolume = mapGeneral->volume();
    mapGeneral->SetVolume(0);
    mapGeneral->Play();
    StartRoutine(SoundUP());
    ScheduleNext();
}

// Raises the volume in a straight line over 1.5 seconds of deltaTime: from 0 toward 0.6, it stands
// at 0.3 after 0.75 seconds. The last step writes the exact start volume, since t can overshoot 1.
// A source that goes away ends the loop.
engine::Routine SoundInGameManager::SoundUP() {
    float t = 0;
    while (mapGeneral) {
        mapGeneral->SetVolume(mapGeneralStartVolume * t);
        t += engine::Time::deltaTime() / 1.5f;
        if (t >= 1) {
            mapGeneral->SetVolume(mapGeneralStartVolume);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// --- alert crossfade

void SoundInGameManager::Alert() {
    if (!alert) alertFade = StartRoutine(AlertIE());
}

engine::Routine SoundInGameManager::AlertIE() {
    if (audio2) audio2->Play();
    alert = true;
    float t = 0;
    audioStartVolume2 = audio1 ? audio1->volume() : 0.0f;
    if (!calmVolume) calmVolume = audioStartVolume2;
    while (t < 1) {
        // Each step works on the present volume, so the changes build up. With a calm level of 1,
        // a step at t 0.2 gives 0.8 calm and 0.2 alert; a next one at 0.5 gives 0.4 and 0.6.
        if (audio1) audio1->SetVolume(audio1->volume() * (1 - t));
        if (audio2) audio2->SetVolume(audio2->volume() + (audioStartVolume2 - audio2->volume()) * t);
        const TimeManager* time = TimeManager::Instance();
        // speed divides, so a larger value makes the crossfade longer: a frame of 0.02 seconds at
        // speed 2 adds 0.01 to t.
        if (time != nullptr && time->IsGlobalTimeActive()) t += engine::Time::deltaTime() / speed;
        // The steps come less often as the crossfade goes on.
        co_await engine::WaitSeconds(t);
        co_await engine::NextFrame{};
    }
}

// --- kill cam and QTE

void SoundInGameManager::StartKillkam() {
    StatusBeforeEvent = audio2 && audio2->isPlaying();
    if (audio2) audio2->Stop();
}

void SoundInGameManager::EndKillkam() {
    if (StatusBeforeEvent) {
        StatusBeforeEvent = false;
        if (audio2) audio2->Play();
    } else if (audio1) {
        // With no alert layer to resume, the calm one is started; EndQTE has no such step.
        audio1->Play();
    }
}

void SoundInGameManager::StartQTE() {
    StatusBeforeEvent = audio2 && audio2->isPlaying();
    if (audio2) audio2->Stop();
}

void SoundInGameManager::EndQTE() {
    if (!StatusBeforeEvent) return;
    StatusBeforeEvent = false;
    if (audio2) audio2->Play();
}

static const StaticReset kReset{"SoundInGameManager", &SoundInGameManager::ResetForTesting};
