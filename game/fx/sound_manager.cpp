/*
 * Gives the game one place to start interface sounds, footsteps, music and the scope sound. The
 * static Play calls look up the existing manager and do nothing without one, then use either a
 * SoundPlayer or the manager's own audio source. Main music goes through SafePlayMainMusic, which
 * starts a track directly or crossfades to it, with currentMainSoundElement and
 * nextMainSoundElement holding the two sides until EndMainFade. Win and lose music queue a wait
 * that later calls for menu music, and TryPlayIngameMusic cancels such waits first. The idle and
 * menu tracks have fades of their own that write the source volume directly.
 */
#include "game/fx/sound_manager.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/core/static_reset.h"
#include "game/fx/sound/sound_in_game_manager.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound/walk_sound_player.h"
#include "game/mission/game_status_holder.h"
#include "game/player/weapon.h"

// --- life

void SoundManager::OnConstruct() {
    Set(*this);
}

void SoundManager::OnActivated() {
    Weapon::onScopeEnabled.Add(*this, &SoundManager::ScopeEnabled);
    Weapon::onScopeDisabledStart.Add(*this, &SoundManager::ScopeDisable);
    Weapon::PostShoot.Add(*this, &SoundManager::ScopeDisable);
    engine::SceneManager::sceneLoaded().Add(this, [this](const std::string&) { OnLevelWasLoadedNew(); });
    // The scope sound is silenced at activation, so it is heard only after onScopeEnabled.
    ScopeDisable();
}

void SoundManager::OnDeactivated() {
    Weapon::onScopeEnabled.Remove(*this, &SoundManager::ScopeEnabled);
    Weapon::onScopeDisabledStart.Remove(*this, &SoundManager::ScopeDisable);
    Weapon::PostShoot.Remove(*this, &SoundManager::ScopeDisable);
    engine::SceneManager::sceneLoaded().Remove(this);
}

// Takes the pose at once, so that sounds played before the next late update already come from the
// right place.
void SoundManager::FollowPlayer(engine::Transform& view) {
    followed = view;
    transform().SetPositionAndRotation(view.position(), view.rotation());
}

void SoundManager::LateFrameUpdate() {
    // The reference is looked up each frame; once the view is gone the manager stays at its last
    // pose.
    if (const engine::Transform* view = followed.Get()) {
        transform().SetPositionAndRotation(view->position(), view->rotation());
    }
}

void SoundManager::Init() {
    if (SoundInGameManager* ambience = soundInGameManager.Get()) ambience->Init();
    if (const SoundPlayer* scopePlayer = scope.Get();
        scopePlayer && scopePlayer->source && scopePlayer->source->clip()) {
        // Asks for the clip's data ahead of time, so the first use of the scope need not wait for
        // loading.
        scopePlayer->source->clip()->LoadAudioData();
    }
}

// An index outside the list gives null, so callers must check the result: with three setups, 0 to
// 2 are valid, while -1 and 3 give null. The roar and death lookups follow the same rule.
const SoundManager::Sound3DSetup* SoundManager::GetStepSoundSetup(int no) const {
    return no >= 0 && static_cast<size_t>(no) < stepSoundSetups.size()
               ? &stepSoundSetups[static_cast<size_t>(no)]
               : nullptr;
}
const SoundManager::Sound3DSetup* SoundManager::GetRoarSoundSetup(int no) const {
    return no >= 0 && static_cast<size_t>(no) < roarSoundSetups.size()
               ? &roarSoundSetups[static_cast<size_t>(no)]
               : nullptr;
}
const SoundManager::Sound3DSetup* SoundManager::GetDeathSoundSetup(int no) const {
    return no >= 0 && static_cast<size_t>(no) < deathSoundSetups.size()
               ? &deathSoundSetups[static_cast<size_t>(no)]
               : nullptr;
}

// --- single sounds

SoundManager* SoundManager::Existing() noexcept {
    // Only reads the stored reference and creates nothing, which lets the static calls be made
    // before a manager exists.
    return _instance.Get();
}

// The pointer to member names which player to use, so the lookup and both null checks are written
// once for the simple sounds below.
void SoundManager::PlayOf(engine::Ref<SoundPlayer> SoundManager::*player) noexcept {
    if (SoundManager* manager = Existing()) {
        if (SoundPlayer* sound = (manager->*player).Get()) sound->Play();
    }
}

void SoundManager::PlayButtonClick() noexcept {
    PlayOf(&SoundManager::buttonClick);
}
void SoundManager::PlayButtonSwitch() noexcept {
    PlayOf(&SoundManager::buttonSwitch);
}
void SoundManager::PlayAchievementClaim() noexcept {
    PlayOf(&SoundManager::achievementClaim);
}
void SoundManager::PlayGunStatsUpgradeAnim() noexcept {
    PlayOf(&SoundManager::gunStatsUpgradeAnim);
}
void SoundManager::PlayGunUpgradeAnim() noexcept {
    PlayOf(&SoundManager::gunUpgradeAnim);
}
void SoundManager::PlayGunSelection() noexcept {
    PlayOf(&SoundManager::gunSelect);
}
void SoundManager::PlaySwitchGun() noexcept {
    PlayOf(&SoundManager::switchGun);
}
void SoundManager::PlayGameModeChangeSound() noexcept {
    PlayOf(&SoundManager::changeGameMode);
}
void SoundManager::PlayChangeMap() noexcept {
    PlayOf(&SoundManager::changeMap);
}
void SoundManager::PlayChangePage() noexcept {
    PlayOf(&SoundManager::changePage);
}
void SoundManager::PlayVerticalMove() noexcept {
    PlayOf(&SoundManager::popupVerticalMove);
}
void SoundManager::PlayStoneMotion() noexcept {
    PlayOf(&SoundManager::stoneMotion);
}
void SoundManager::PlaySpecialOfferPopup() noexcept {
    PlayOf(&SoundManager::specialOfferPopup);
}
void SoundManager::PlayFlashbang() noexcept {
    PlayOf(&SoundManager::Flashbang);
}
void SoundManager::PlayInfravisionRecharge() noexcept {
    PlayOf(&SoundManager::infravisionRecharge);
}

void SoundManager::PlayAddItem(float delay) noexcept {
    if (SoundManager* manager = Existing()) {
        // The float overload of SoundPlayer::Play takes seconds of delay, not a pitch.
        if (SoundPlayer* sound = manager->addItem.Get()) sound->Play(delay);
    }
}

void SoundManager::PlayCrystalBullet() noexcept {
    if (SoundManager* manager = Existing();
        manager && manager->CrystalBullet && manager->CrystalBullet->source) {
        // Starts the source itself rather than its SoundPlayer, so the volume set on the source is
        // kept and maxVolume is not applied. PlayLevelUp does the same.
        manager->CrystalBullet->source->Play();
    }
}

void SoundManager::PlayLevelUp() noexcept {
    if (SoundManager* manager = Existing(); manager && manager->LevelUp && manager->LevelUp->source) {
        manager->LevelUp->source->Play();
    }
}

void SoundManager::PlayWalk() noexcept {
    // Counts requests, not steps heard: it rises even when there is no manager or a step is still
    // sounding.
    ++walkRequests;
    SoundManager* manager = Existing();
    if (manager == nullptr) return;
    // A request during a step is dropped, so the clip is not cut short and the two clips do not
    // change turns.
    if (WalkSoundPlayer* steps = manager->walk.Get(); steps && !steps->IsPlaying()) steps->Play();
}

void SoundManager::PlayElement(const SoundElement& record) {
    // A one-shot leaves the source's clip in place, so these effects can sound over music started
    // by PlayMusicClip on the same source.
    if (audioSource && record.element) audioSource->PlayOneShot(record.element, record.volume);
}

void SoundManager::PlayLvlUp1Sound() noexcept {
    if (SoundManager* manager = Existing()) manager->PlayElement(manager->lvlUp1Sound);
}
void SoundManager::PlayLvlUp2Sound() noexcept {
    if (SoundManager* manager = Existing()) manager->PlayElement(manager->lvlUp2Sound);
}
void SoundManager::PlayZoomSound() noexcept {
    if (SoundManager* manager = Existing()) manager->PlayElement(manager->zoomSound);
}
void SoundManager::PlayWinSound() noexcept {
    if (SoundManager* manager = Existing()) manager->PlayElement(manager->winSound);
}
void SoundManager::PlayLoseSound() noexcept {
    if (SoundManager* manager = Existing()) manager->PlayElement(manager->loseSound);
}

void SoundManager::PlayMusicClip(int index) noexcept {
    SoundManager* manager = Existing();
    if (manager == nullptr || !manager->audioSource) return;
    // A bad index returns before the source is touched, so whatever it was playing goes on.
    if (index < 0 || static_cast<size_t>(index) >= manager->menuMusics.size()) return;
    const SoundElement& music = manager->menuMusics[static_cast<size_t>(index)];
    manager->audioSource->SetClip(music.element);
    manager->audioSource->SetVolume(music.volume);
    manager->audioSource->Play();
}

// --- the top bar's counting sound

void SoundManager::StopResetCounter() {
    if (resetC) StopRoutine(resetC);
    resetC = {};
}

void SoundManager::SettopBarChangeSoundLoopCnt(int value) {
    // Each change of the count cancels the old timer and, if the count is still above zero, starts
    // a new one. The two seconds therefore run from the latest change, not from the first.
    StopResetCounter();
    // An end that arrives after the timer has already reset the count would give -1; clamping
    // keeps it at 0, so the next start is still seen as the first.
    topBarSoundCounter = std::max(0, value);
    if (value >= 1 && gameObject().activeInHierarchy()) resetC = StartRoutine(ResetAnimationCounter());
}

engine::Routine SoundManager::ResetAnimationCounter() {
    // A count-up whose end never comes must not hold the sound's start back for good.
    co_await engine::WaitSeconds(2);
    if (topBarSoundCounter > 0) topBarSoundCounter = 0;
}

void SoundManager::PlayTopBarChangeSound() {
    const GameStatus status = GameStatusHolder::gameStatus;
    if (status == GameStatus::Ingame || status == GameStatus::Loader) return;
    {
        const std::lock_guard<std::recursive_mutex> held(lock);
        // Only the first of several overlapping count-ups starts the sound. Three starts take the
        // counter to 3 with a single Play, and the sound stops when the third end brings it back
        // to 0.
        if (topBarSoundCounter == 0 && topBarChange) topBarChange->Play();
    }
    SettopBarChangeSoundLoopCnt(topBarSoundCounter + 1);
}

void SoundManager::TopBarChangeSoundEnded() {
    {
        const std::lock_guard<std::recursive_mutex> held(lock);
        SettopBarChangeSoundLoopCnt(topBarSoundCounter - 1);
    }
    if (topBarSoundCounter > 0) return;
    StopResetCounter();
    topBarSoundCounter = 0;
    if (topBarChange) topBarChange->Stop();
}

void SoundManager::TopBarChangeSoundForceEnd() {
    if (topBarSoundCounter <= 0) return;
    StopResetCounter();
    topBarSoundCounter = 0;
    if (topBarChange) topBarChange->Stop();
}

// --- main music

bool SoundManager::IsPlayingSound(const SoundPlayer& next) const {
    const SoundPlayer* current = currentMainSoundElement.Get();
    if (current == nullptr || !current->IsPlaying()) return false;
    // During a fade the incoming track is the one that counts. Asking for it again changes
    // nothing, while asking for the outgoing one is treated as a new request.
    const bool fading = mainMusicFade && !mainMusicFade.IsDone();
    return fading ? nextMainSoundElement.Get() == &next : current == &next;
}

void SoundManager::SafePlayMainMusic(SoundPlayer& next) {
    if (IsPlayingSound(next)) return;
    const SoundPlayer* current = currentMainSoundElement.Get();
    if (current != nullptr && current->IsPlaying()) {
        // Something else is still sounding, so the tracks are crossfaded; with silence before it,
        // the new track starts at its full volume below.
        StartSoundFade(next);
        return;
    }
    currentMainSoundElement = next;
    next.Play();
}

void SoundManager::StartSoundFade(SoundPlayer& next) {
    if (mainMusicFade && !mainMusicFade.IsDone()) {
        // The running fade must stop first, or two routines would write volumes to the same tracks
        // in each frame.
        StopRoutine(mainMusicFade);
        mainMusicFade = StartRoutine(SoundFadeInterupted(next));
        return;
    }
    nextMainSoundElement = next;
    mainMusicFade = StartRoutine(SoundFade());
}

void SoundManager::EndMainFade() {
    // The outgoing track is stopped before its reference is overwritten, since after that this
    // method could no longer reach it.
    if (SoundPlayer* current = currentMainSoundElement.Get()) current->Stop();
    currentMainSoundElement = nextMainSoundElement;
    nextMainSoundElement = nullptr;
    mainMusicFade = {};
}

engine::Routine SoundManager::SoundFade() {
    float t = 0;
    if (SoundPlayer* incoming = nextMainSoundElement.Get()) {
        incoming->ChangeVolume(0);
        // Starts the source directly because SoundPlayer::Play would set the volume back to
        // maxVolume and undo the silence just set.
        incoming->source->Play();
    }
    co_await engine::NextFrame{};
    // The fade lasts at least one second, so a time of 0 or less cannot cause a division by zero
    // or a fade that runs backwards.
    const float seconds = static_cast<float>(std::max(1, mainMusicFadeTime));
    while (true) {
        // The two levels always add up to 1 as fractions of each track's maxVolume: half a second
        // into a two-second fade, t is about 0.25, so the old track is at 0.75 and the new one at
        // 0.25.
        if (SoundPlayer* current = currentMainSoundElement.Get()) current->ChangeVolume(1 - t);
        if (SoundPlayer* incoming = nextMainSoundElement.Get()) incoming->ChangeVolume(t);
        t += engine::Time::deltaTime() / seconds;
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    EndMainFade();
}

// Handles a third track requested in mid-fade. If A is fading to B and C is asked for, A stops at
// once, B becomes the outgoing track and C the incoming one, and a full fade from B to C begins.
engine::Routine SoundManager::SoundFadeInterupted(SoundPlayer& next) {
    float t = 0;
    if (SoundPlayer* outgoing = currentMainSoundElement.Get()) outgoing->Stop();
    // This must come before the next line, which overwrites the only member that still refers to
    // the former incoming track.
    currentMainSoundElement = nextMainSoundElement;
    nextMainSoundElement = next;
    // The former incoming music jumps to its full level and fades out from there.
    const float notedMax = currentMainSoundElement ? currentMainSoundElement->maxVolume : 0.0f;
    next.ChangeVolume(0);
    if (next.source) next.source->Play();
    co_await engine::NextFrame{};
    const float seconds = static_cast<float>(std::max(1, mainMusicFadeTime));
    while (true) {
        if (SoundPlayer* current = currentMainSoundElement.Get())
            current->ChangeVolumeWithMaxVolume(1 - t, notedMax);
        if (SoundPlayer* incoming = nextMainSoundElement.Get()) incoming->ChangeVolume(t);
        t += engine::Time::deltaTime() / seconds;
        if (t >= 1) break;
        co_await engine::NextFrame{};
    }
    EndMainFade();
}

engine::Routine SoundManager::WaitForClipEnd(SoundPlayer& player, std::function<void()> completion) {
    // The wait holds a reference it can test, so the loop also ends if the player disappears. The
    // completion runs in that case too.
    const engine::Ref<SoundPlayer> watched(player);
    co_await engine::NextFrame{};
    while (watched && watched->IsPlaying()) co_await engine::NextFrame{};
    if (completion) completion();
    // The routine takes its own handle out of the queue by looking for the one whose step is
    // running now; waits for other clips stay queued.
    std::erase_if(queuedDelayedSounds, [](const engine::Routine& r) { return r.IsRunningStep(); });
}

void SoundManager::TryPlayIngameMusic() {
    // A wait left over from win or lose music would otherwise call for menu music in the middle of
    // the new game.
    for (const engine::Routine& wait : queuedDelayedSounds) StopRoutine(wait);
    queuedDelayedSounds.clear();
    if (!GameStatusHolder::ingameCombatEnabled) {
        FadeInGameMusic();
    } else if (SoundPlayer* combat = combatGamePlaySound.Get()) {
        SafePlayMainMusic(*combat);
    }
}

void SoundManager::PlayIngameCombatMusic() {
    if (SoundPlayer* combat = combatGamePlaySound.Get()) SafePlayMainMusic(*combat);
}

void SoundManager::PlayIngameWinMusic() {
    SoundPlayer* win = winGamePlaySound.Get();
    if (win == nullptr) return;
    SafePlayMainMusic(*win);
    // The queued wait calls PlayMenuMusic2 once the win track stops playing, whether it ran to its
    // end or was stopped by something else.
    queuedDelayedSounds.push_back(StartRoutine(WaitForClipEnd(*win, [this] { PlayMenuMusic2(); })));
}

void SoundManager::PlayIngameLoseMusic() {
    SoundPlayer* lose = loseGamePlaySound.Get();
    if (lose == nullptr) return;
    SafePlayMainMusic(*lose);
    queuedDelayedSounds.push_back(StartRoutine(WaitForClipEnd(*lose, [this] { PlayMenuMusic2(); })));
}

void SoundManager::FadeInGameMusic() {
    // The source is checked here because the routine uses it without a test of its own.
    if (idleGamePlaySound && idleGamePlaySound->source) StartRoutine(FadeInGameMusicIE());
}

engine::Routine SoundManager::FadeInGameMusicIE() {
    const engine::Ref<SoundPlayer> idle = idleGamePlaySound;
    idle->source->SetVolume(0);
    idle->source->Play();
    float t = 0;
    while (idle) {
        // The fade takes 1.5 s: after 0.75 s, t is 0.5 and the volume is half of maxVolume. The
        // last step sets maxVolume exactly, whatever the frame times add up to.
        idle->source->SetVolume(idle->maxVolume * t);
        t += engine::Time::deltaTime() / 1.5f;
        if (t >= 1) {
            idle->source->SetVolume(idle->maxVolume);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// --- menu music

void SoundManager::PlayMenuMusic() {
    // Music that is already playing is not restarted, but the map ambience is stopped either way.
    if (SoundPlayer* music = menuMusic.Get(); music && !music->IsPlaying()) music->Play();
    if (SoundInGameManager* ambience = SoundInGameManager::instance.Get(); ambience && ambience->mapGeneral) {
        ambience->mapGeneral->Stop();
    }
}

void SoundManager::FadeMusicMenu() {
    ScopeDisable();
    // A volume of 0 means the music is already silent; fading again would first jump it back up to
    // maxVolume.
    if (menuMusic && menuMusic->source && menuMusic->source->volume() != 0) StartRoutine(FadeMusicMenuIE());
}

engine::Routine SoundManager::FadeMusicMenuIE() {
    const engine::Ref<SoundPlayer> music = menuMusic;
    float t = 0;
    while (music) {
        music->source->SetVolume(music->maxVolume * (1 - t));
        // Half a unit per second makes a two-second fade, so after one second the volume is half
        // of maxVolume.
        t += engine::Time::deltaTime() * 0.5f;
        if (t >= 1) {
            music->source->SetVolume(0);  // the source plays on, silent
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// --- scope sound

void SoundManager::ScopeEnabled() {
    if (scope) scope->Play();
}

void SoundManager::ScopeDisable() {
    if (scope) scope->Stop();
}

void SoundManager::OnLevelWasLoadedNew() {
    ScopeDisable();
}

void SoundManager::ResetForTesting() noexcept {
    // muteSound is static and shared, so this also drops the subscriptions of the sound players
    // and the QTE sound manager.
    muteSound.Clear();
    walkRequests = 0;
    PersistentSingleton::ResetForTesting();
}

static const StaticReset kReset{"SoundManager", &SoundManager::ResetForTesting};
