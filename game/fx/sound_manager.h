#pragma once
// The one place through which menus, popups, the HUD, the weapon and the
// mission flow play their sounds and music: one persistent manager carrying a
// sound player per sound, the mission ambience, and the 3-D set-ups of the
// enemies' sources. Its own mechanisms: the main music's crossfade, the menu
// and idle fades, the top bar's counting sound and the scope sound.
//
// The sound operations are static and act on the manager once it exists;
// before that they do nothing (menus built in tests, start-up).
//
//   SoundManager::PlayButtonClick();
//   if (SoundManager* sounds = SoundManager::Instance()) sounds->TryPlayIngameMusic();

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "game/core/event_delegate.h"
#include "game/core/persistent_singleton.h"

class SoundPlayer;
class WalkSoundPlayer;
class SoundInGameManager;

class SoundManager final : public PersistentSingleton<SoundManager> {
public:
    enum class typeSource : int { sound = 0, music = 1 };
    struct Sound3DSetup {
        float maxDistance = 500;  // where the roll-off ends
        engine::AnimationCurve rollOffCurve;
    };
    struct SoundElement {
        std::shared_ptr<engine::AudioClip> element;
        float volume = 1;
    };

public:                           // engine callbacks
    void OnConstruct() override;  // a second manager destroys itself; the first goes under the anchor
    void OnActivated() override;  // scope sound reactions; the scope sound stops
    void OnDeactivated() override;
    void LateFrameUpdate() override;  // follows the mission's player view

public:  // sounds of the menus, popups, HUD and weapon (nothing without a manager)
    static void PlayButtonClick() noexcept;
    static void PlayButtonSwitch() noexcept;
    static void PlayAchievementClaim() noexcept;
    static void PlayGunStatsUpgradeAnim() noexcept;
    static void PlayGunUpgradeAnim() noexcept;
    static void PlayGunSelection() noexcept;
    static void PlaySwitchGun() noexcept;
    static void PlayGameModeChangeSound() noexcept;
    static void PlayChangeMap() noexcept;
    static void PlayChangePage() noexcept;
    static void PlayVerticalMove() noexcept;  // the popup slide sound
    static void PlayStoneMotion() noexcept;
    static void PlaySpecialOfferPopup() noexcept;
    static void PlayFlashbang() noexcept;
    static void PlayInfravisionRecharge() noexcept;
    static void PlayAddItem(float delay) noexcept;
    static void PlayCrystalBullet() noexcept;
    static void PlayLevelUp() noexcept;
    // The player's walk sound; nothing while a footstep still plays.
    static void PlayWalk() noexcept;
    static inline int walkRequests = 0;  // every request, heard or not
    static void PlayLvlUp1Sound() noexcept;
    static void PlayLvlUp2Sound() noexcept;
    static void PlayZoomSound() noexcept;
    static void PlayWinSound() noexcept;
    static void PlayLoseSound() noexcept;
    static void PlayMusicClip(int index) noexcept;
    static void PlayGunStarHitSound() noexcept {}

public:  // the top bar's counting sound
    void PlayTopBarChangeSound();
    void TopBarChangeSoundEnded();
    void TopBarChangeSoundForceEnd();
    [[nodiscard]] int topBarChangeSoundLoopCnt() const noexcept { return topBarSoundCounter; }
    // Below 1 the counter is 0; from 1 a 2 s reset to 0 is armed anew.
    void SettopBarChangeSoundLoopCnt(int value);
    engine::Routine ResetAnimationCounter();

public:  // music
    void PlayMenuMusic();
    void FadeMusicMenu();
    void TryPlayIngameMusic();
    void FadeInGameMusic();
    void PlayIngameIdleMusic() { FadeInGameMusic(); }
    void PlayIngameCombatMusic();
    void PlayIngameWinMusic();
    void PlayIngameLoseMusic();
    void SafePlayMainMusic(SoundPlayer& next);
    [[nodiscard]] bool IsPlayingSound(const SoundPlayer& next) const;
    void StartSoundFade(SoundPlayer& next);
    engine::Routine SoundFade();
    engine::Routine SoundFadeInterupted(SoundPlayer& next);
    engine::Routine WaitForClipEnd(SoundPlayer& player, std::function<void()> completion);
    engine::Routine FadeInGameMusicIE();
    engine::Routine FadeMusicMenuIE();
    void PlayMenuMusic2() {}  // nothing starts by itself after the win or lose music

public:  // scope sound
    void ScopeEnabled();
    void ScopeDisable();
    void OnLevelWasLoadedNew();

public:           // mission
    void Init();  // the ambience's set-up; the scope clip is loaded ahead of the first zoom
    // The manager's sources move with this view without becoming its child,
    // so a scene change never takes the persistent manager down with it.
    void FollowPlayer(engine::Transform& view);
    [[nodiscard]] const Sound3DSetup* GetStepSoundSetup(int no) const;
    [[nodiscard]] const Sound3DSetup* GetRoarSoundSetup(int no) const;
    [[nodiscard]] const Sound3DSetup* GetDeathSoundSetup(int no) const;

public:  // scene data
    engine::Ref<SoundInGameManager> soundInGameManager;
    std::vector<Sound3DSetup> stepSoundSetups;
    std::vector<Sound3DSetup> roarSoundSetups;
    std::vector<Sound3DSetup> deathSoundSetups;
    engine::Ref<SoundPlayer> Flashbang, buttonClick, buttonSwitch, topBarChange, achievementClaim,
        gunStatsUpgradeAnim, gunUpgradeAnim, gunSelect, addItem, switchGun, changeGameMode, changeMap,
        changePage, popupVerticalMove, stoneMotion, specialOfferPopup, scope, LevelUp, CrystalBullet, Zooming,
        infravisionRecharge;
    engine::Ref<WalkSoundPlayer> walk;
    engine::Ref<SoundPlayer> menuMusic, idleGamePlaySound, combatGamePlaySound, winGamePlaySound,
        loseGamePlaySound;
    SoundElement lvlUp1Sound;
    SoundElement lvlUp2Sound;
    std::vector<SoundElement> menuMusics;
    SoundElement zoomSound;
    SoundElement winSound;
    SoundElement loseSound;
    engine::Ref<engine::AudioSource> audioSource;

public:  // state
    engine::Ref<SoundPlayer> currentMainSoundElement;
    engine::Ref<SoundPlayer> nextMainSoundElement;
    engine::Routine mainMusicFade;  // none while no crossfade runs
    int topBarSoundCounter = 0;
    std::recursive_mutex lock;  // around the counter's changes
    int mainMusicFadeTime = 2;  // whole seconds
    std::vector<engine::Routine> queuedDelayedSounds;
    engine::Routine resetC;
    engine::Ref<engine::Transform> followed;  // the mission's player view, or none

    static inline EventExtensions::EventDelegate<> muteSound;
    static void ResetForTesting() noexcept;

private:
    [[nodiscard]] static SoundManager* Existing() noexcept;
    static void PlayOf(engine::Ref<SoundPlayer> SoundManager::*player) noexcept;
    void PlayElement(const SoundElement& record);
    void StopResetCounter();
    // The crossfade's end: the outgoing music stops and the incoming one is current.
    void EndMainFade();
};
