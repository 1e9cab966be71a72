/*
 * Steers a running mission from its set-up through play to the kill camera. Init registers the
 * controller and binds it to LoaderHandOver, through which the loading screen later calls
 * StartGame and EnableControl. StartGame reports the start and ends in SwitchToGameGUI, which puts
 * the game into its playing state. Two flags gate the player meanwhile: inGameControlActive is
 * shared by the whole class, backActionEnabled belongs to one controller, and quick-time events
 * and the kill camera switch both off. Much of the state is static and outlives a map, so the
 * callbacks and resets have to clear it.
 */
#include "game/mission/game_controller.h"

#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "game/ads/ad_manager.h"
#include "game/core/global.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/fx/effects/bokeh_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/sound_manager.h"
#include "game/menus/post_game_controller.h"
#include "game/mission/bonuses.h"
#include "game/mission/game_status_holder.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/mission_loader_screen.h"
#include "game/mission/mission_modes.h"
#include "game/mission/mission_progress_controller.h"
#include "game/mission/mission_timer.h"
#include "game/mission/spawn_controller.h"
#include "game/mission/spawn_holder.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/gui_follow.h"
#include "game/player/input/flow_manager.h"
#include "game/player/look/fps_controller.h"
#include "game/player/look/player_move_controller.h"
#include "game/player/options.h"
#include "game/player/weapon.h"
#include "game/player/weapon/camera_holder.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/kill_cam_manager.h"
#include "game/sequences/qte_manager.h"
#include "game/services/swrve_events_controller.h"
#include "game/shot/meshcast/drcm.h"
#include "game/shot/resolver/bullet_helper.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
// Registers the reset of the static state under the class's name when the program starts.
const StaticReset kReset{"GameController", &GameController::ResetForTesting};

constexpr float kEnableControlRetrySeconds = 0.1f;
constexpr float kFocusPauseDelaySeconds = 0.1f;
constexpr int kTutorialZoomElement = 9;  // the HUD element the first tutorial mission shows

void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// The first-person and gun cameras back on, at their rig poses.
void RestoreGameCamera() {
    // The list holds the addresses of the static references, so each camera is looked up as it is
    // now; a map that lacks one of them just skips it.
    for (const engine::Ref<engine::Camera>* camera :
         {&CameraHolder::fpsCloseDistanceCamera, &CameraHolder::gunCamera}) {
        if (engine::Camera* target = camera->Get()) {
            target->gameObject().SetActive(true);
            target->SetEnabled(true);
            target->transform().SetLocalPosition(engine::Vector3::zero());
            target->transform().SetLocalRotation(engine::Quaternion::identity());
        }
    }
}

// A row applies while notDone is still open and current is the step the tutorial stands at. With
// CompletedBoss open and PlayBossMode current, the boss event is the one sent.
struct TutorialAnalytics {
    TutorialStep notDone;
    TutorialStep current;
    const char* event;
};
constexpr TutorialAnalytics kLoadingPlayTaps[] = {
    {TutorialStep::CompletedMainContract, TutorialStep::PlayMainContract,
     "tutorial.menu.step20_main_contracts_loading_play_tap"},
    {TutorialStep::CompletedFreelance1, TutorialStep::PlayFreelance1Mode,
     "tutorial.gameplay_gamemodes.step25_prey_hunting_loading_play_tap"},
    {TutorialStep::CompletedFreelance2, TutorialStep::PlayFreelance2Mode,
     "tutorial.gameplay_gamemodes.step30_predator_hunting_loading_play_tap"},
    {TutorialStep::CompletedBoss, TutorialStep::PlayBossMode,
     "tutorial.gameplay_gamemodes.step35_boss_loading_play_tap"},
};
}  // namespace

// ---- engine callbacks ----

void GameController::OnConstruct() {
    // The flag is static, so a value left by the previous map's controller would otherwise carry
    // over.
    inGameControlActive = false;
}

void GameController::OnRemoved() {
    // A controller that never became the instance must leave the hand-over alone, since its calls
    // belong to another one that may still be running.
    if (instance.Get() != this) return;
    instance = nullptr;
    LoaderHandOver::Release();
}

void GameController::OnActivated() {
    // The back action is global; clearing it on both activation and deactivation keeps a handler
    // from one screen from answering Back in another.
    Global::onBackAction.Clear();
    ResetHandler::Register(*this);
}

void GameController::OnDeactivated() {
    Global::onBackAction.Clear();
    ResetHandler::Unregister(*this);
}

// Invoke finds methods by these strings, and some differ from the method's name: "InGamePause"
// runs ShowPauseFromFocus and "GoToPostGame" runs HandOver. A string changed here must be changed
// at its Invoke too.
void GameController::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("GoToPostGame", &GameController::HandOver);
    table.Add("EnableControl", &GameController::EnableControl);
    table.Add("InGamePause", &GameController::ShowPauseFromFocus);
    table.Add("BackButtonAction", &GameController::BackButtonAction);
    table.Add("RestartMissionC", &GameController::RestartMissionC);
}

void GameController::FrameUpdate() {
    // EnemyShowcaseLoader::GoToGamePlay clears this flag, so neither Back nor any other key is
    // handled here during its hand-over.
    if (!Global::inputEnabled) return;
    // Back is tested first, so one press never fires both the back action and anyKeyAction.
    if (FlowManager::GetKeyDown(Options::GetKeys(GameInputKey::Back))) {
        BackButtonAction();
    } else if (engine::Input::anyKeyDown() && Global::anyKeyAction) {
        Global::anyKeyAction.Fire();
    }
}

// Losing and regaining focus both freeze the game; the pause comes back with
// the player, without its end-hunt button.
void GameController::OnFocusChanged(bool focused) {
    // A quick-time event, a missing weapon, a refusal from PopupHelper or a disabled back action
    // each leave the time as it is, and no pause is scheduled.
    if (QTEManager::IsActive() || !Weapon::instance || !PopupHelper::CanShowPause() || !backActionEnabled)
        return;
    TimeManager::FreezeTime();
    if (focused) Invoke("InGamePause", kFocusPauseDelaySeconds);
}

// ---- start and play ----

void GameController::Init() {
    // The results page and the kill camera prepare themselves for the mission.
    if (PostGameController* page = postGameController.Get()) page->Init();
    SendKillCam("Init");
    // The event is static and may still hold listeners of the last mission. Listeners for this one
    // must subscribe after Init, or they are dropped here.
    onGameStart.Clear();
    // The first controller to get here becomes the instance. Another one finds the place taken and
    // does not rebind the loaders.
    if (!instance) instance = this;
    if (instance.Get() == this) BindLoaders();
}

// The loaders reach the running mission only through the hand-over; a
// controller that goes takes its calls with it (OnRemoved).
void GameController::BindLoaders() {
    // The lambdas hold a reference that is looked up at each call, not a raw pointer, so a call
    // arriving after the controller has gone does nothing. The entries of Bind go by position, so
    // their order matters.
    const engine::Ref<GameController> self(*this);
    LoaderHandOver::Bind({
        [self] {
            if (GameController* controller = self.Get()) controller->StartGame();
        },
        [self] {
            if (GameController* controller = self.Get()) controller->EnableControl();
        },
        &GameController::CheckTutorialOnLoader,
        [self](bool value) {
            if (GameController* controller = self.Get()) controller->backActionEnabled = value;
        },
        []() -> engine::Transform* {
            const MissionInitializer* mission = MissionInitializer::instance.Get();
            const SpawnHolder* holder = mission ? mission->GetComponent<SpawnHolder>() : nullptr;
            return holder ? holder->bossSpawnPos.Get() : nullptr;
        },
    });
}

void GameController::ResetToDefault() {
    SetGameEnded(false);
    Global::onBackAction.Clear();
    // Hidden, not switched off: the first-person camera and gun hang from the hero's gun.
    if (HeroAim* hero = inGameHeroModel.Get()) hero->HideHero();
    if (TimeManager* time = TimeManager::Instance()) time->ResetTimelines();
    GameStatusHolder::Reset();
}

// Ending the game also stops the spawning. Passing false clears only gameEnded and does not touch
// spawningDisabled.
void GameController::SetGameEnded(bool value) {
    gameEnded = value;
    if (value) GameStatusHolder::spawningDisabled = true;
}

// Takes control away and hides both the game and the results interface, so that neither shows
// behind the pre-game page.
void GameController::PreGamePage() {
    inGameControlActive = false;
    GameStatusHolder::gameStatus = GameStatus::Pregame;
    if (AdManager* adverts = AdManager::Instance()) adverts->IncreaseGameplayCounter();
    if (const GUIController* gui = guiController.Get()) {
        SetObjectActive(gui->gameGUI, false);
        SetObjectActive(gui->postGameGUI, false);
    }
    if (Weapon* weapon = Weapon::instance.Get()) weapon->Reset();
}

// The first tutorial mission has no loading screen and no pre-game page.
void GameController::StartTutorialGame() {
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    if (Weapon* weapon = Weapon::instance.Get()) weapon->Reset();
    GameStatusHolder::levelCompleted = false;
    GameStatusHolder::saveProgress = false;
    SetActive(playerMoveController.Get(), true);
    Bonuses::Reset();
    Bonuses::StartTimeBonusTimer();
    if (GUIController* gui = guiController.Get()) gui->EnableGameGUI();
    // All buttons are hidden before the one for this lesson is shown; in the other order it would
    // vanish with the rest.
    GameGUI::SetAllButtonsHidden();
    GameGUI::SetButtonsVisible(true, 1, {kTutorialZoomElement});
    TutorialManager::ChangeStep(TutorialStep::TouchZoomBtn);
    backActionEnabled = true;
}

namespace {

// The mode, the target and the time limit, as the mission page tells them.
[[nodiscard]] std::string MissionStory(const GameMissionData& mission) {
    std::string text = MissionModeText(mission.type);
    const int enemy = mission.GetTargetEnemyID();
    // With 3 targets, enemy 12 not in the table and a limit of 60, the text after the mode reads
    // ", target 3 x enemy 12, 60 s to kill". The name is added only when the enemy table has the
    // id.
    text += ", target " + std::to_string(mission.targetsToKill) + " x enemy " + std::to_string(enemy);
    if (GameDataHolder::enemies.Find(enemy) != nullptr) text += " \"" + mission.GetTargetName() + "\"";
    // HaveMissionTimer looks at the current mission, not at the argument, so the line is right
    // only for the mission that thisMission returns, which is what StartGame passes.
    text += GameController::HaveMissionTimer() ? ", " + std::to_string(mission.timeForKill) + " s to kill"
                                               : ", no time limit";
    return text;
}

}  // namespace

// Counting, logging and the events come first and the switch to play last. Listeners of
// IncreaseGameCounter and onGameStart therefore run before this call sets the status to Ingame and
// opens the loading screen.
void GameController::StartGame() {
    ++PlayerData::gameCount;
    if (const GameMissionData* mission = thisMission()) {
        engine::Log(std::string(kLogTag) + "play begins: mission " + std::to_string(mission->id) + " on " +
                    engine::SceneManager::ActiveSceneName() + ": " + MissionStory(*mission));
    }
    IncreaseGameCounter.Fire();
    if (!TutorialManager::IsMainDone()) {
        for (const TutorialAnalytics& row : kLoadingPlayTaps) {
            // The first row that fits ends the search, so at most one of these events is sent per
            // start. SendEventOnce is used because the same step can be played again after a
            // failure.
            if (TutorialManager::StepIsDone(row.notDone) || !TutorialManager::CurrentStep(row.current))
                continue;
            SwrveEventsController::SendEventOnce(row.event);
            break;
        }
    }
    SendBeginEvent();
    onGameStart.Fire();
    SwitchToGameGUI();
}

// Builds the event name from mode and id: a boss mission with id 7 sends "gameplay.boss.7.begin".
// A new mode needs a case of its own, because a prefix left null must not reach std::string. None
// returns early for that reason.
void GameController::SendBeginEvent() const {
    const GameMissionData* mission = thisMission();
    if (!mission) return;
    const char* prefix = nullptr;
    switch (mission->type) {
        case MissionModes::Mission:
            prefix = "gameplay.main.";
            break;
        case MissionModes::Boss:
            prefix = "gameplay.boss.";
            break;
        case MissionModes::FreelancePrey:
            prefix = "gameplay.prey.";
            break;
        case MissionModes::FreelanceHunter:
            prefix = "gameplay.predator.";
            break;
        case MissionModes::DailyHunting:
            prefix = "gameplay.daily.";
            break;
        case MissionModes::None:
            return;
    }
    SwrveEventsController::SendEvent(std::string(prefix) + std::to_string(mission->id) + ".begin");
}

// Shared by StartGame and DebugStart. It holds only what play itself needs; the game count and the
// begin event stay in StartGame.
void GameController::SwitchToGameGUI() {
    GameStatusHolder::gameStatus = GameStatus::Ingame;
    GameStatusHolder::levelCompleted = false;
    GameStatusHolder::saveProgress = false;
    SetActive(playerMoveController.Get(), true);
    // The showcase stage turns the fog on, and play must not inherit it.
    engine::RenderSettings::SetFog(false);
    // HaveMissionTimer is true only if a mission exists and its limit is above zero, which is why
    // thisMission can be dereferenced below without another check.
    if (MissionTimer* timer = missionTimer.Get(); timer && HaveMissionTimer()) {
        // The limit first: the display shows it as soon as the object is on.
        timer->time = 0;
        timer->missionTime = static_cast<float>(thisMission()->timeForKill);
        timer->gameObject().SetActive(true);
    }
    Bonuses::Reset();
    Bonuses::StartTimeBonusTimer();
    ParentSoundsToPlayer();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->TryPlayIngameMusic();
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->EnableShadows();
    if (GUIController* gui = guiController.Get()) gui->EnableGameGUI();
    CheckTutorialProgress();
    RestoreGameCamera();
    // The screen opens only after the interface, the tutorial step and the cameras are set, so the
    // player does not see them change.
    MissionLoaderScreen::Open();
    Global::SetAnimationCounter(0);
    // Gives Back its effect again after the loader has switched it off in GoToGamePlay.
    backActionEnabled = true;
}

// The persistent sound manager follows the player's view without becoming its
// child, so a scene change never takes it down with the map.
void GameController::ParentSoundsToPlayer() {
    SoundManager* sounds = SoundManager::Instance();
    FPSController* look = FPSController::instance.Get();
    if (sounds && look) sounds->FollowPlayer(look->transform());
}

// Moves the tutorial on when play begins and notes in resetStep which step belongs to a failure.
// The main contract is checked on its own; the checks after it form one chain in which the first
// match wins, so their order is their priority.
void GameController::CheckTutorialProgress() {
    if (TutorialManager::IsAllDone()) return;
    TutorialManager* tutorial = TutorialManager::instance.Get();
    const auto setResetStep = [tutorial](TutorialStep value) {
        if (tutorial) tutorial->resetStep = value;
    };
    // Start from a neutral value, so that a step noted for an earlier mission does not survive
    // when no branch below sets a new one.
    setResetStep(TutorialStep::NotStarted);
    if (TutorialManager::infravisionStep == InfravisionTutStep::InfravisionTutorialDone)
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::InfravisionTutorialComplete);
    const auto step = [](TutorialStep value) { return TutorialManager::CurrentStep(value); };
    const auto done = [](TutorialStep value) { return TutorialManager::StepIsDone(value); };
    if (!done(TutorialStep::CompletedMainContract) &&
        (step(TutorialStep::ShowMissionObjective) || step(TutorialStep::MainContractsFails))) {
        TutorialManager::ChangeStep(TutorialStep::ShowMissionObjectiveIngame);
        setResetStep(TutorialStep::MainContractsFails);
    }
    const GameMissionData* mission = thisMission();
    if (!done(TutorialStep::CompletedFreelance1) &&
        (step(TutorialStep::PlayFreelance1Mode) || step(TutorialStep::Freelance1Fails))) {
        // A first try is still at PlayFreelance1Mode and gets the explanation; a retry after
        // Freelance1Fails goes straight to the timer step.
        TutorialManager::ChangeStep(step(TutorialStep::PlayFreelance1Mode)
                                        ? TutorialStep::ReadFreelance1Info
                                        : TutorialStep::ShowFreelanceTimer);
        setResetStep(TutorialStep::Freelance1Fails);
    } else if (!done(TutorialStep::CompletedFreelance2) && step(TutorialStep::PlayFreelance2Mode)) {
        TutorialManager::ChangeStep(TutorialStep::ReadFreelance2Info);
        setResetStep(TutorialStep::Freelance2Fails);
    } else if (!TutorialManager::IsEventCompleted(TutorialEvent::InfraTutorialComplete) && mission &&
               mission->killType != HitBoxType::Any) {
        TutorialManager::ChangeInfravisionStep(InfravisionTutStep::ShowInfoPopup);
    } else if (!done(TutorialStep::CompletedBoss) &&
               (step(TutorialStep::PlayBossMode) || step(TutorialStep::BossFails))) {
        TutorialManager::ChangeStep(TutorialStep::ReadBossInfo);
        setResetStep(TutorialStep::BossFails);
    } else if (!done(TutorialStep::CompletedDailyHunt) && step(TutorialStep::PlayDailyHuntMode)) {
        // The daily hunt has no lesson during play: its step counts as completed as soon as the
        // hunt starts, and is saved at once.
        TutorialManager::ChangeStep(TutorialStep::CompletedDailyHunt);
        TutorialManager::Save(false);
    } else if (PlayerData::loseCnt > 0 &&
               (TutorialManager::boostStep == BoostTutStep::NotTrigerred ||
                TutorialManager::boostStep == BoostTutStep::ShowInfo) &&
               mission && (mission->type == MissionModes::Mission || mission->type == MissionModes::Boss) &&
               static_cast<int>(TutorialManager::step) > 299) {
        TutorialManager::ChangeBoostStep(BoostTutStep::ShowInfo);
    }
}

// Hands control to the player as soon as nothing covers the game. While a popup is up or
// animating, or the boost lesson is at one of its two steps, it calls itself again by name every
// 0.1 seconds, so callers need to ask only once.
void GameController::EnableControl() {
    const bool boostLesson = TutorialManager::boostStep == BoostTutStep::ShowInfo ||
                             TutorialManager::boostStep == BoostTutStep::ChooseBoost;
    const PopupHelper* popups = PopupHelper::_instance.Get();
    const bool popupUp = popups && popups->activePopupController() != nullptr;
    if (PopupHelper::popupAnimationCounter() < 1 && !popupUp && !boostLesson) {
        inGameControlActive = true;
        return;
    }
    // Only the ShowInfo step sets this flag; at ChooseBoost the method just keeps waiting.
    if (TutorialManager::boostStep == BoostTutStep::ShowInfo) TutorialManager::boostTutControlEnabled = true;
    Invoke("EnableControl", kEnableControlRetrySeconds);
}

// A daily hunt with a limit of 90 has a timer. A boss mission with the same 90 has none, nor has
// any mission with a limit of 0 or less.
bool GameController::HaveMissionTimer() {
    const GameMissionData* mission = thisMission();
    if (!mission || mission->timeForKill <= 0) return false;
    return mission->type != MissionModes::Boss && mission->type != MissionModes::None;
}

void GameController::SetStartHeroRotation() {
    if (auto* look = FPSController::instance.Get()) look->SetRotationY(startHeroRotation);
}

engine::Routine GameController::InitHero(engine::Transform* gunHolder) {
    HeroAim* hero = inGameHeroModel.Get();
    // Without a hero model no gun is spawned, and the caller gets an empty routine.
    if (hero == nullptr) return {};
    return StartRoutine(hero->SpawnGun(gunHolder));
}

// The entry point for an attacking enemy, which need not know whether the map has a controller.
// The scope's follow is stopped first in either case; after that StartQTE makes its own checks, or
// the shorter ones below apply.
void GameController::LaunchQTE(NavPointEnemyController& attacker) {
    if (const GameGUI* hud = GameGUI::instance.Get()) {
        if (GUIFollow* follow = hud->scopeBlendFollow.Get()) follow->DisableFollow();
    }
    if (GameController* controller = instance.Get()) {
        controller->StartQTE(attacker);
        return;
    }
    // A map without a controller: the QTE still starts while the mission runs.
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    if (GameStatusHolder::gameStatus != GameStatus::Ingame || (progress && progress->waitingForLevelEnd))
        return;
    inGameControlActive = false;
    if (QTEManager* qte = QTEManager::instance.Get()) qte->PreStart(attacker);
}

void GameController::StartQTE(NavPointEnemyController& attacker) {
    const MissionProgressController* progress = MissionProgressController::instance.Get();
    // A kill made in a QTE completes the mission only when the QTE hands back:
    // a predator arriving meanwhile must not start a sequence on a won mission.
    if (gameEnded || (progress && (progress->waitingForLevelEnd || progress->IsLevelCompleted()))) return;
    // Back and control stay off during the sequence. CheckPostQTEMissionProgress restores both,
    // unless the mission has been completed.
    backActionEnabled = false;
    inGameControlActive = false;
    // The manager set on this controller has priority; the shared instance is the fallback.
    QTEManager* qte = qteManager.Get();
    if (!qte) qte = QTEManager::instance.Get();
    if (qte) qte->PreStart(attacker);
}

// Returns true when the mission is complete, and then leaves Back and control off because the
// results come next. On false, play goes on with both restored.
bool GameController::CheckPostQTEMissionProgress() {
    MissionProgressController* progress = MissionProgressController::instance.Get();
    if (progress && progress->IsLevelCompleted()) {
        if (TryGoToPostGame(true, 1)) progress->WaitForWeaponUnzoomed();
        return true;
    }
    backActionEnabled = true;
    inGameControlActive = true;
    return false;
}

void GameController::StartKillCam() {
    onKillCam.Fire();
    // The first shot of the tutorial is reported and moves it to GoToMainMenu. Once that step is
    // done, later shots skip this block.
    if (!TutorialManager::StepIsDone(TutorialStep::GoToMainMenu)) {
        SwrveEventsController::SendEventOnce("tutorial.gameplay_basics.step11_shoot_tap");
        TutorialManager::ChangeStep(TutorialStep::GoToMainMenu);
    }
    inGameControlActive = false;
    GameController* controller = instance.Get();
    if (controller) controller->backActionEnabled = false;
    if (const DRCM* mesh = BulletHelper::bestHit.drcmObject.Get()) {
        if (NavPointEnemyController* hit = mesh->enemyController.Get()) hit->UnsetShootEvent();
    }
    // The global timeline stands still from here on, so one of the three endings below has to take
    // over the shot.
    if (TimeManager* time = TimeManager::Instance()) time->SetTimeScale(TimeManager::Timelines::Global, 0);
    InfraVisionHelper::TurnOffInravision(true);
    // Also disables spawning, and makes StartQTE refuse any attacker that arrives during the
    // sequence.
    SetGameEnded(true);
    if (KillCamManager* manager = KillCamManager::instance.Get()) {
        manager->StartKillCam();
        return;
    }
    // With no manager registered, the controller's own kill camera object is told by message to
    // start, if the map has one.
    if (controller && controller->killCamManager) {
        controller->SendKillCam("StartKillCam");
        return;
    }
    // No kill camera on this map: the shot lands at once, so the game never stays frozen.
    KillCamManager::ApplyShotWithoutKillCam();
}

// The receiver is found by method name, so the strings passed in must match its methods. Without a
// kill camera object the call does nothing.
void GameController::SendKillCam(std::string_view method) {
    if (engine::GameObject* host = killCamManager.Get()) host->SendMessage(std::string(method));
}

// One press does one thing, by priority: end the drag mode, close the popup on top, run the
// registered back action, and only then open the pause.
void GameController::BackButtonAction() {
    if (!backActionEnabled) return;
    if (FlowManager::IsDragEnabled()) {
        FlowManager::DragSwitch();
        return;
    }
    PopupHelper* popups = PopupHelper::_instance.Get();
    // An active popup takes the press even when it has no controller to close it, so the actions
    // beneath it are not triggered.
    if (popups && popups->activeAnimationHelper) {
        if (BasicPopupController* popup = popups->activePopupController()) popup->RunCustomCloseAction();
    } else if (Global::onBackAction) {
        Global::onBackAction.Fire();
    } else {
        ShowPause(true);
    }
}

void GameController::ShowPause(bool full) {
    if (full) SoundManager::PlayButtonClick();
    PopupHelper::InGamePause(full);
}

// Sets the step while the loading screen is up; when play begins, CheckTutorialProgress finds
// ShowMissionObjective and turns it into the step shown in the game. A retry after a failed
// contract takes the same path.
void GameController::CheckTutorialOnLoader() {
    if (TutorialManager::StepIsDone(TutorialStep::CompletedMainContract)) return;
    if (TutorialManager::CurrentStep(TutorialStep::PlayMainContract) ||
        TutorialManager::CurrentStep(TutorialStep::MainContractsFails))
        TutorialManager::ChangeStep(TutorialStep::ShowMissionObjective);
}

// Only the first call has an effect until the flag is cleared, so repeated alarms do not restart
// the music. The flag is set first, so the music is chosen with combat already on.
void GameController::StartCombat() {
    if (GameStatusHolder::ingameCombatEnabled) return;
    GameStatusHolder::ingameCombatEnabled = true;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->TryPlayIngameMusic();
}

void GameController::RestoreGameGUI() {
    GameGUI::EnableGameGUIButtons();
}

BokehManager* GameController::MapBokeh() {
    GameController* controller = instance.Get();
    return controller ? controller->bokehManager.Get() : nullptr;
}

// The values are kept in static fields as well as sent to the map's manager, so they are recorded
// even on a map without one.
void GameController::SetBokehSize(float size, float alpha) {
    bokehSize = size;
    bokehAlpha = alpha;
    bokehOn = true;
    if (BokehManager* bokeh = MapBokeh()) bokeh->SetSize(size, alpha);
}

void GameController::EnableBokeh() {
    bokehOn = true;
    if (BokehManager* bokeh = MapBokeh()) bokeh->EnableBokeh();
}

void GameController::DisableBokeh() {
    // Only the switch changes; the last size and alpha stay stored.
    bokehOn = false;
    if (BokehManager* bokeh = MapBokeh()) bokeh->DisableBokeh();
}

// Returns a pointer into the MissionInitializer, or null without one. It is valid only as long as
// that object, so ask again instead of keeping it across a scene change.
GameMissionData* GameController::thisMission() {
    MissionInitializer* mission = MissionInitializer::instance.Get();
    return mission ? &mission->thisMission : nullptr;
}

void GameController::DebugStart() {
    const GameMissionData* mission = thisMission();
    if (!mission) return;
    std::string scene = Global::GetMapName(mission->mapGroupID);
    // A map group without a name stands for the underwater map.
    if (scene.empty()) scene = "MapUnderwater";
    // On the wrong scene the call only starts the load and ends; the steps below need a call made
    // on the right one.
    if (engine::SceneManager::ActiveSceneName() != scene) {
        engine::SceneManager::LoadScene(scene);
        return;
    }
    if (MissionInitializer* initializer = MissionInitializer::instance.Get())
        initializer->SwitchToPreGameRestart();
    GameController* controller = instance.Get();
    if (!controller) return;
    controller->EnableControl();
    controller->SwitchToGameGUI();
    // EnableControl may only have scheduled a retry because of a popup or lesson, so control is
    // forced on here.
    inGameControlActive = true;
    controller->SendKillCam("TryDisableKillCam");
    if (const GUIController* gui = controller->guiController.Get()) gui->gameObject().SetActive(true);
    if (Weapon* weapon = Weapon::instance.Get()) weapon->gameObject().SetActive(true);
    if (SpawnController* spawn = SpawnController::instance.Get()) spawn->DisableShowcase();
}

// Puts the static members back to their starting values, so one test does not see what another
// left. A static added to the class needs a line here too; note that canShowSprayPopup starts as
// true.
void GameController::ResetForTesting() {
    instance = nullptr;
    onGameStart = {};
    IncreaseGameCounter = {};
    onKillCam = {};
    PostGame = {};
    RestartGame = {};
    TryShowInterstitial = {};
    additionalAttributes.clear();
    inGameControlActive = false;
    canShowSprayPopup = true;
    startHeroRotation = 0;
    bokehSize = 0;
    bokehAlpha = 0;
    bokehOn = false;
    postGameRequests = 0;
    lastPostGameWin = false;
    gameEnded = false;
    powerRechargerControl = {};
    crystalBulletControl = {};
}
