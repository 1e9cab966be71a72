/*
 * Forwards each step of the start-up sequence to the manager or static service that does the work,
 * and holds no state of its own. Most managers come from an Instance() that may be null: an action
 * is then skipped, while a query returns a fixed answer chosen for its caller. Steps that take
 * time are split in two, one call that starts the work and a query to poll, as with InitShop and
 * ShopInitialized or InitAdverts and AdvertInitFinished. The order of the steps is left to the
 * caller; nothing here checks it.
 */
#include "game/loading/startup/startup_services.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "game/ads/ad_manager.h"
#include "game/ads/age_tag_manager.h"
#include "game/core/constants.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/saturating_add.h"
#include "game/core/time_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/string_manager.h"
#include "game/data/tuning_value.h"
#include "game/economy/daily_item_controller.h"
#include "game/economy/daily_mission_manager.h"
#include "game/economy/shop_controller.h"
#include "game/economy/special_offer_manager.h"
#include "game/fx/sound/ambient_sound.h"
#include "game/fx/sound_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mission_selection_controller.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/loader_hand_over.h"
#include "game/mission/mission_modes.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/services/google_play_manager.h"
#include "game/services/notification_main.h"
#include "game/services/quorrel_app_rater.h"
#include "game/ui/popup_helper.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {
// A gun group, not a gun ID; SelectTutorialMission works out the ID from it and the upgrade level.
const TuningInt kTutorialGunID{"TutorialGunID", 1, {1, 1000}};  // gun group of the tutorial
// Key of the row in GameDataHolder::tutorialMissions; the table must hold a row under this exact
// name, or no tutorial mission is selected.
constexpr const char* kTutorialMission = "basic";
}  // namespace

// Instance() is called for its effect alone, and the cast marks the unused result as intended.
void StartupServices::TouchTimeManager() {
    (void)TimeManager::Instance();
}

void StartupServices::InitPrefsController() {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) prefs->Init();
}

void StartupServices::PlayMenuMusic() {
    // None while the application quits.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMenuMusic();
}

void StartupServices::GlobalInit() {
    Global::Init();
}

void StartupServices::LoadPrefsLocal(bool setLoaded) {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) prefs->LoadPrefsLocal(setLoaded);
}

void StartupServices::CopyRecordTimestamp() {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) {
        prefs->lastGame = PlayerData::prefs().timestamp;
    }
}

void StartupServices::CreateGamepad() {
    FlowManager::Create();
    // Detection starts here and repeats on its own, so a pad works from the first scene on.
    if (MultiPadController* pads = MultiPadController::Instance()) pads->Init();
}

void StartupServices::InitGamesService() {
    GooglePlayManager::Init();
}

bool StartupServices::IsConnected() {
    return Device::IsConnected();
}

bool StartupServices::IsPlayerAuthenticated() {
    return GooglePlayManager::IsPlayerAuthenticated();
}

bool StartupServices::CanAutoAuth() {
    return GooglePlayManager::CanAutoAuth();
}

void StartupServices::AuthenticatePlayer(bool silent) {
    GooglePlayManager::AuthenticatePlayer(silent);
}

// Ends in the saved-state controller's AuthenticationFailed, with a fixed text as the reason, so a
// missing answer needs no path of its own there.
void StartupServices::SignInTimedOut() {
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) {
        prefs->AuthenticationFailed("sign-in timed out");
    }
}

void StartupServices::LoadEnemiesOnMap() {
    GameDataHolder::LoadEnemiesOnMap();
}

void StartupServices::LoadNotifications() {
    NotificationMain::Load();
}

// Raises two separate counters, the plain session count and the one kept for the rater. Call it
// once per start, as each call counts a session. The saturating add keeps a counter at its limit
// from wrapping round.
void StartupServices::CountSession() {
    PlayerData::SetSessionCnt(SaturatingAdd(PlayerData::prefs().sessionCnt, 1));
    PlayerData::SetSessionRater(SaturatingAdd(PlayerData::prefs().sessionCntRater, 1));
}

void StartupServices::CreateTutorial() {
    TutorialManager::Create();
}

void StartupServices::SetupNotification() {
    // Energy plans its reminder from its own start.
    DailyHuntingMissionHelper::SetupNotif();
    MissionSelectionController::SetupNotif();
    DailyItemController::SetupNotif();
    DailyMissionManager::SetupNotif();
    SpecialOfferManager::SetupNotif();
}

bool StartupServices::FontCached() {
    return StringManager::fontCached();
}

void StartupServices::InitAdverts() {
    if (AdManager* adverts = AdManager::Instance()) adverts->Init();
}

void StartupServices::InitAppRater() {
    if (QuorrelAppRater* rater = QuorrelAppRater::Instance()) rater->Init();
}

// Hands back the table loader's own routine for the caller to run. Whether the tables are in is
// asked separately, through TablesLoaded.
engine::Routine StartupServices::LoadTables() {
    return GameDataHolder::InitC();
}

bool StartupServices::TablesLoaded() {
    return GameDataHolder::initialized;
}

void StartupServices::GlobalLateInit() {
    Global::LateInit();
}

void StartupServices::LoadActiveOffer() {
    SpecialOfferManager::LoadActiveOffer();
}

void StartupServices::TryActivateOffer() {
    SpecialOfferManager::TryActivateOffer();
}

void StartupServices::InitShop() {
    ShopController::Init();
}

bool StartupServices::ShopInitialized() {
    return ShopController::initialized;
}

// Only registers the shop's late start; nothing starts during this call. The handler is a plain
// function that holds no reference to this object, so it does not depend on how long the services
// live.
void StartupServices::StartShopOnReconnect() {
    Vexmo::Connectivity::Internal::ConnectivityBase::onNetworkStateChangeEvent.Add(&ShopController::LateInit);
}

// A missing advert manager counts as not ready, so a wait on this alone must have a time limit.
// AdvertInitFinished answers the opposite way in the same case.
bool StartupServices::AgeTagManagerReady() {
    const AdManager* adverts = AdManager::Instance();
    return adverts != nullptr && adverts->IsAgeTagManagerReady();
}

bool StartupServices::AgeConfigSet() {
    return AgeTagManager::isConfigSet;
}

// Reads the current configuration whether or not one has arrived, so the answer means something
// only after AgeConfigSet has returned true.
bool StartupServices::AgeGateEnabled() {
    return AgeTagManager::currentConfig.SystemEnabled;
}

int StartupServices::StoredAge() {
    return AgeTagManager::GetAge();
}

void StartupServices::StartDelayedRequests() {
    if (AdManager* adverts = AdManager::Instance()) adverts->StartDelayedRequests();
}

bool StartupServices::MainMenuReached() {
    return TutorialManager::StepIsDone(TutorialStep::GoToMainMenu);
}

// No container at all also gives false, so a caller cannot tell a missing record from one without
// progress. The null test has to come first, as HoldsProgress is called through the pointer.
bool StartupServices::RecordHoldsProgress() {
    return PlayerPrefsController::prefsContainer && PlayerPrefsController::prefsContainer->HoldsProgress();
}

void StartupServices::DeleteAll() {
    PlayerPrefsController::DeleteAll();
}

// Puts the player's record back to its initial values in place. DeleteAll is a separate call that
// goes to the saved-state controller.
void StartupServices::ResetRecord() {
    PlayerData::prefs().Init();
}

// Prepares what the tutorial map needs: the mission built from its table row, and the gun in the
// player's hands. The tables must be loaded before this, or the row is not found. A missing row is
// logged and leaves the selected mission as it was, while the gun is still equipped.
void StartupServices::SelectTutorialMission() {
    const TutorialMission* row = GameDataHolder::tutorialMissions.Find(kTutorialMission);
    if (row != nullptr) {
        PlayerData::selectedMissionGameData = std::make_shared<GameMissionData>(*row, MissionModes::Mission);
    } else {
        engine::LogError(std::string("[MainLoader] the tutorial missions have no \"") + kTutorialMission +
                         "\"");
    }
    // Gun IDs of neighbouring groups lie 15 apart, and groups count from 1, hence the 15 taken
    // off. With upgrade level 2, group 1 gives 15 + 2 - 15 = 2 and group 3 gives 45 + 2 - 15 = 32.
    PlayerData::SetEquippedGunID(kTutorialGunID.Get() * 15 + Constants::tutorialGunUpgradeLvl - 15);
}

// Returns the operation at once, with the load still to be followed by the caller through it.
std::shared_ptr<engine::AsyncOperation> StartupServices::LoadScene(std::string_view name) {
    return engine::SceneManager::LoadSceneAsync(name);
}

void StartupServices::ShowSceneError() {
    PopupHelper::ShowErrorPopup("popup_connection_error");
}

void StartupServices::MarkSceneLoaded() {
    if (AdManager* adverts = AdManager::Instance()) adverts->MarkSceneLoaded();
}

bool StartupServices::AdvertInitFinished() {
    // None while quitting: nothing is left to wait for.
    const AdManager* adverts = AdManager::Instance();
    return adverts == nullptr || adverts->IsInitFinished();
}

std::string StartupServices::AdvertBackEnd() {
    const AdManager* adverts = AdManager::Instance();
    // The explicit std::string gives both branches one type, so the literal converts to it and the
    // caller gets a string of its own.
    return adverts != nullptr ? std::string(adverts->BackEndName()) : "none, the game is quitting";
}

void StartupServices::DisableAdverts() {
    if (AdManager* adverts = AdManager::Instance()) adverts->DisableAds();
}

void StartupServices::MarkLoaderFinished() {
    if (AdManager* adverts = AdManager::Instance()) adverts->MarkLoaderFinished();
}

// Without an advert manager the answer is false, so no entry advert is tried.
bool StartupServices::TryEntry() {
    const AdManager* adverts = AdManager::Instance();
    return adverts != nullptr && adverts->tryEntry;
}

// Does nothing when no menu controller is registered, so call it once the menu scene is in.
void StartupServices::InitMainMenu() {
    if (MainMenuController* menu = MainMenuController::instance.Get()) menu->Init();
}

void StartupServices::StartGame() {
    LoaderHandOver::StartGame();
}

// Sets a static flag and nothing more, so it needs no GameController to exist yet.
void StartupServices::EnableInGameControl() {
    GameController::inGameControlActive = true;
}

// Raises an event, so it reaches whatever has subscribed by the time of the call.
void StartupServices::SoundTutorialFix() {
    AmbientSound::start.Fire();
}
