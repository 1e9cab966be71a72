#pragma once
// The running mission's controller on the map: it switches the game from the
// pre-game page into play, launches the QTE and the kill camera, handles the
// back key and loss of focus, and owns the flags that gate the player's
// control. Its second half takes a decided mission to the results page, a paid
// respawn, a restart or back to the menu, all behind the stone loading screen
// (game_controller_end.cpp). A mission's end is decided once: the first
// TryGoToPostGame or EndGameplay wins, every later one is refused.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/event_delegate.h"
#include "game/core/reset_handler.h"
#include "game/economy/special_item_control.h"

class BokehManager;
class GameMissionData;
class GUIController;
class HeroAim;
class MissionTimer;
class NavPointEnemyController;
class PlayerMoveController;
class PostGameController;
class QTEManager;
class StringIconLabel;

class GameController final : public engine::Component, public IReset {
public:                           // engine callbacks
    void OnConstruct() override;  // control off until play begins
    void OnRemoved() override;
    void OnActivated() override;  // joins the reset registry
    void OnDeactivated() override;
    void FrameUpdate() override;  // the back key and the any-key action
    void OnFocusChanged(bool focused) override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // start and play
    void Init();
    void ResetToDefault() override;
    void PreGamePage();
    void StartTutorialGame();
    void StartGame();
    void SwitchToGameGUI();
    // Control comes on once no popup is up and no boost lesson holds it; else
    // retried every 0.1 s.
    void EnableControl();
    [[nodiscard]] static bool HaveMissionTimer();
    void StartQTE(NavPointEnemyController& attacker);
    // The QTE hands back: true when the goal is met (the mission then ends).
    bool CheckPostQTEMissionProgress();
    // The weapon's mission-ending shot from afar: raises onKillCam, takes the
    // control away, stops the Global timeline and hands over to the level's
    // kill-camera manager (or applies the shot at once without one).
    static void StartKillCam();
    static void RaiseKillCam() { onKillCam.Fire(); }
    void BackButtonAction();
    static void CheckTutorialOnLoader();
    static void StartCombat();
    void RestoreGameGUI();
    // The depth-of-field blur behind the scope; the last values are kept for
    // the map's bokeh manager, which may come later than the weapon asks.
    static void SetBokehSize(float size, float alpha);
    static void EnableBokeh();
    static void DisableBokeh();
    static inline float bokehSize = 0;
    static inline float bokehAlpha = 0;
    static inline bool bokehOn = false;
    [[nodiscard]] static GameMissionData* thisMission();
    static void DebugStart();

public:  // end of a mission (game_controller_end.cpp)
    // Decides the end and hands over to the results `invokeTime` seconds
    // later. Without a controller on the map the hand-over is at once.
    static bool TryGoToPostGame(bool levelCompleted, float invokeTime);
    // Decides the end; the dying target (or the 8 s safety call) hands over.
    // Without a controller on the map nothing is decided.
    static bool EndGameplay(bool levelCompleted);
    // GoToPostGame after that many seconds of game time.
    static void SaveTryGoToPostGame(float time);
    // Every end asked for, and whether the last was a win.
    static inline int postGameRequests = 0;
    static inline bool lastPostGameWin = false;
    // Unless the loader already runs: the status becomes Loader and PostGame is
    // raised; on the map every pending call by name is cancelled and the stone
    // loader closes toward the results or the respawn offer.
    static void GoToPostGame();
    void LoadPostGame();
    void OpenLoader();
    void StartPostGameAnimation();
    void TryShowingRespawnPopup();
    void ShowRespawnPopup();
    [[nodiscard]] int RespawnCost() const;
    void CloseRespawnPopup();
    void OpenLoaderStone();
    void UseRespawnItem();
    void ContinueGame();
    void PostGameAnimationsCompleted();
    void GoToMenu();
    void TryShowAd();
    void Restart();
    void CheckEnergyAmount();
    [[nodiscard]] bool CheckEnergyCost(StringIconLabel* needLabel) const;
    void ShowRestartMissionLoader();
    void ShowGameLoader() { ShowRestartMissionLoader(); }
    static void TryAddAttribute(const std::string& key, const std::string& value);
    void GatherAttributes();

public:  // the player's start pose
    // Turns the look controller to the mission's start yaw.
    static void SetStartHeroRotation();
    // Mounts the equipped gun on the in-mission hero and hangs `gunHolder`
    // (the first-person weapon's holder) from the hero gun's hands; the
    // returned routine runs on this component and the gun loader waits for
    // it. Without a hero on the map it is already done.
    engine::Routine InitHero(engine::Transform* gunHolder);
    static inline float startHeroRotation = 0;  // degrees of yaw
    // A predator reached the player: unless the mission is over or waits for
    // its end, in-game control goes off and the QTE manager takes the attacker.
    static void LaunchQTE(NavPointEnemyController& attacker);

public:
    static constexpr std::string_view kLogTag = "[GameController] ";
    static constexpr float kSafetyHandOverSeconds = 8;

    static inline engine::Ref<GameController> instance;
    // The mission's game starts.
    static inline EventExtensions::EventDelegate<> onGameStart;
    static inline EventExtensions::EventDelegate<> IncreaseGameCounter;
    // A kill-camera shot starts, before the global timeline stops.
    static inline EventExtensions::EventDelegate<> onKillCam;
    // The post-game loader is up.
    static inline EventExtensions::EventDelegate<> PostGame;
    // The mission restarts.
    static inline EventExtensions::EventDelegate<> RestartGame;
    // The advert manager's handler; the callback runs when the advert is done.
    static inline EventExtensions::EventDelegate<std::function<void()>> TryShowInterstitial;
    static inline std::map<std::string, std::string> additionalAttributes;
    // On while the player controls the game in a running mission.
    static inline bool inGameControlActive = false;
    // The spray-can offer may still be shown this mission.
    static inline bool canShowSprayPopup = true;

    static void ResetForTesting();

    // The mission has ended (won, lost or left); the scope's follower stays off then.
    static inline bool gameEnded = false;
    static void SetGameEnded(bool value);  // true also pauses the spawners
    // The mission's item buttons of the power recharger and the crystal bullet; none outside a mission.
    static inline engine::Ref<SpecialItemControl> powerRechargerControl;
    static inline engine::Ref<SpecialItemControl> crystalBulletControl;

    engine::Ref<PostGameController> postGameController;
    engine::Ref<PlayerMoveController> playerMoveController;
    engine::Ref<GUIController> guiController;
    engine::Ref<MissionTimer> missionTimer;
    // The kill camera's host, driven by its methods "Init", "StartKillCam" and "TryDisableKillCam".
    engine::Ref<engine::GameObject> killCamManager;
    engine::Ref<BokehManager> bokehManager;
    engine::Ref<HeroAim> inGameHeroModel;
    engine::Ref<QTEManager> qteManager;
    bool backActionEnabled = false;

private:
    void BindLoaders();
    void CheckTutorialProgress();
    void SendBeginEvent() const;
    void HandOver();
    bool DecideEnd(bool levelCompleted);
    bool TryGoToPostGameHere(bool levelCompleted, float invokeTime);
    static BokehManager* MapBokeh();
    void ShowPauseFromFocus() { ShowPause(false); }
    static void ShowPause(bool full);
    engine::Routine RestartMissionC();
    void LoadGame();
    void LoadGameWithoutEnergyChange();
    void SendKillCam(std::string_view method);
    void ParentSoundsToPlayer();
};
