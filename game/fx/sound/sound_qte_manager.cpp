/*
 * Plays the sounds of a QTE attack, driven by the static events it inherits from SoundQTEEvents.
 * Init prepares the eight sources: it binds them if needed, picks the attack clip, routes them and
 * applies the sound switch, which Mute ignores until then. After that the event handlers start and
 * stop the sources, two of them through delayed calls made by method name.
 */
#include "game/fx/sound/sound_qte_manager.h"

#include "engine/core/method_table.h"
#include "game/core/static_reset.h"
#include "game/fx/sound/sound_mixer_group.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"
#include "game/player/options.h"

namespace {
// These names link the Invoke calls to the entries in DeclareMethods; both sides use the same
// constants, so they cannot drift apart.
constexpr const char* kStartPith = "StartPith";
constexpr const char* kStartEnemyAtttack = "StartEnemyAtttack";

void Start(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}
void Halt(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Stop();
}
}  // namespace

void SoundQTEManager::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add(kStartPith, &SoundQTEManager::StartPith);
    table.Add(kStartEnemyAtttack, &SoundQTEManager::StartEnemyAtttack);
}

void SoundQTEManager::OnActivated() {
    Instance = *this;
    OnQTEStarted.Add(*this, &SoundQTEManager::QTEStarted);
    OnPart1Started.Add(*this, &SoundQTEManager::PartStarted);
    Part1Ended.Add(*this, &SoundQTEManager::Part1QTEEnded);
    StartDeathQTEEvent.Add(*this, &SoundQTEManager::StartDeathQTE);
    StartDeathQTEEndEvent.Add(*this, &SoundQTEManager::StartDeathQTEEnd);
    SoundManager::muteSound.Add(*this, &SoundQTEManager::Mute);
}

void SoundQTEManager::OnDeactivated() {
    OnQTEStarted.Remove(*this, &SoundQTEManager::QTEStarted);
    OnPart1Started.Remove(*this, &SoundQTEManager::PartStarted);
    Part1Ended.Remove(*this, &SoundQTEManager::Part1QTEEnded);
    StartDeathQTEEvent.Remove(*this, &SoundQTEManager::StartDeathQTE);
    StartDeathQTEEndEvent.Remove(*this, &SoundQTEManager::StartDeathQTEEnd);
    SoundManager::muteSound.Remove(*this, &SoundQTEManager::Mute);
}

// The order matters, because Init pairs these slots with the object's audio sources by index. The
// pointers lead to the members themselves, so writing through them binds the sources.
std::array<engine::Ref<engine::AudioSource>*, 8> SoundQTEManager::Sources() {
    return {&snd_qte_start,   &snd_breath_heart, &snd_qte_pitch,    &snd_qte_accept,
            &snd_qte_stinger, &snd_qte_lose,     &snd_enemy_attack, &weaponSource};
}

void SoundQTEManager::Init(SoundEnemyManager::soundGroup group) {
    // Only the first slot is tested, as a sign that nothing is bound yet. With six sources found,
    // the slots up to snd_qte_lose are filled and the last two stay as they were; sources beyond
    // the eighth are ignored.
    if (!snd_qte_start) {
        const std::vector<engine::AudioSource*> found = gameObject().GetComponents<engine::AudioSource>();
        const auto slots = Sources();
        for (size_t i = 0; i < slots.size() && i < found.size(); ++i) *slots[i] = *found[i];
    }
    if (snd_enemy_attack) {
        using Group = SoundEnemyManager::soundGroup;
        // The choice is made at each Init, so the same source can serve a different enemy next
        // time.
        switch (group) {
            case Group::small:
                snd_enemy_attack->SetClip(attack_small);
                break;
            case Group::medium:
                snd_enemy_attack->SetClip(attack_medum);
                break;
            case Group::large:
                snd_enemy_attack->SetClip(attack_large);
                break;
            case Group::zombies:
                snd_enemy_attack->SetClip(attack_zoombi);
                break;
            case Group::underwater:
                break;
        }
    }
    if (const SoundMixerGroup* groups = SoundMixerGroup::Instance.Get()) {
        for (engine::Ref<engine::AudioSource>* slot : Sources()) {
            if (*slot) RouteSource(**slot, groups->sfx());
        }
    }
    // Must be set before the call below, because Mute returns at once while init is false.
    init = true;
    Mute();
}

void SoundQTEManager::PlayShoot() {
    Start(weaponSource);
}

void SoundQTEManager::Mute() {
    if (!init) return;
    for (engine::Ref<engine::AudioSource>* slot : Sources()) {
        if (*slot) ApplySwitch(**slot, Options::soundOn());
    }
}

void SoundQTEManager::QTEStarted() {
    Start(snd_qte_start);
    Start(snd_breath_heart);
    // The pitch sound joins 0.3 s after the start and breath sounds.
    Invoke(kStartPith, 0.3f);
}

void SoundQTEManager::StartPith() {
    Start(snd_qte_pitch);
}

void SoundQTEManager::PartStarted() {
    Start(snd_qte_stinger);
    // The stinger leads and the enemy's attack follows 0.2 s later, with the clip that Init chose.
    Invoke(kStartEnemyAtttack, 0.2f);
}

void SoundQTEManager::StartEnemyAtttack() {
    Start(snd_enemy_attack);
}

void SoundQTEManager::Part1QTEEnded() {
    // snd_qte_lose is left out because the death sequence starts and stops it through its own pair
    // of events.
    for (const auto* source :
         {&snd_qte_start, &snd_breath_heart, &snd_qte_pitch, &snd_qte_stinger, &snd_enemy_attack}) {
        Halt(*source);
    }
}

void SoundQTEManager::StartDeathQTE() {
    Start(snd_qte_lose);
}
void SoundQTEManager::StartDeathQTEEnd() {
    Halt(snd_qte_lose);
}

void SoundQTEManager::StartPart2End() {
    Halt(snd_qte_stinger);
    Halt(snd_enemy_attack);
}

// The events are static and SoundPlayer subscribes to them too, so clearing them drops its
// handlers along with this class's. A component that stays active through the reset hears them
// again only after its next activation.
void SoundQTEManager::ResetForTesting() noexcept {
    Instance = nullptr;
    OnQTEStarted.Clear();
    Part1Ended.Clear();
    OnPart1Started.Clear();
    StartPart2EventEnd.Clear();
    StartDeathQTEEvent.Clear();
    StartDeathQTEEndEvent.Clear();
}

static const StaticReset kReset{"SoundQTEManager", &SoundQTEManager::ResetForTesting};
