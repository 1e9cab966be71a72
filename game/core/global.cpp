/*
 * Keeps the state shared across a run in statics, with one component instance as the host for
 * timed work. Init prepares number formatting, the application event handlers and that host;
 * LateInit starts the services that build on the game's data. The animation counter blocks callers
 * of CheckGlobalPopupAnimCnt while it is positive, and a routine on the host clears it if nobody
 * lowers it in time. Page changes are stored, then announced through events.
 */
#include "game/core/global.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/ads/offerwall_manager.h"
#include "game/core/app_state_event_dispatcher.h"
#include "game/core/epoch_extensions.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/economy/economy_tuning.h"
#include "game/economy/energy_manager.h"
#include "game/economy/playtime_timer.h"
#include "game/menus/mission_selection_controller.h"
#include "game/player/weapon.h"
#include "game/services/leaderboards.h"
#include "game/ui/popup_helper.h"

namespace {
constexpr float kCounterResetSeconds = 4;  // scaled game time

// In the order of the enum, for the log's page changes.
constexpr std::array<std::string_view, 15> kPageNames{
    "Main", "Shop",     "ShopGold", "ShopEnergy", "ShopFreeResources", "ShopDiamonds", "Daily", "Gun",
    "Map",  "Bounties", "Items",    "PostGame",   "DailyMissions",     "Ingame",       "None"};
// None must stay the last enumerator for this check to count the pages correctly.
static_assert(kPageNames.size() == static_cast<std::size_t>(Global::MenuPages::None) + 1, "a name per page");

[[nodiscard]] std::string_view MenuPageName(Global::MenuPages page) noexcept {
    const auto index = static_cast<std::size_t>(page);
    // A negative value turns into a huge index in the cast, so this single comparison covers both
    // ends.
    return index < kPageNames.size() ? kPageNames[index] : "?";
}
}  // namespace

void Global::Init() {
    engine::NumberFormat format = engine::InvariantCulture().numbers;
    engine::Application::SetBackgroundLoadingPriority(engine::LoadingPriority::Low);
    // A local copy is changed, then stored, so numbers written with it group as 1 234 567 in any
    // device culture.
    format.groupSeparator = " ";
    numberFormat = format;
    AppStateEventDispatcher::Create();
    AppStateEventDispatcher::WillQuit.Add(&HandleWillQuit);
    AppStateEventDispatcher::WillLoseFocus.Add(&HandleWillLoseFocus);
    if (!Instance) Create();
}

void Global::LateInit() {
    // Made with the run, not at its first display, so the whole run counts.
    static_cast<void>(PlaytimeTimer::Instance());
    EnergyManager::Init();
    Leaderboards::Init();
    MissionSelectionController::RandomFreelanceMission();
    OfferwallManager::Init();
}

Global& Global::instance() {
    if (!Instance) Create();
    return *Instance;
}

void Global::Create() {
    Instance = GlobalHelper::SpawnScriptInstance<Global>(PersistentAnchor::Get());
}

// Each write cancels the pending reset, so the wait runs from the latest positive value: 2 written
// three seconds after 3 gets a full four seconds again. Zero or less starts no wait.
void Global::SetAnimationCounter(int value) {
    StopCounterReset();
    _animationCounter = value;
    if (canResetCounter && value > 0) StartCounterReset();
}

void Global::DecreaseAnimationCounter(std::string_view /*name*/) {
    SetAnimationCounter(_animationCounter - 1);
    // An extra decrease at 0 writes -1 first, which starts no reset, and is then brought back to
    // 0.
    if (_animationCounter < 0) SetAnimationCounter(0);
}

// The count itself is kept, and stays until something writes it.
void Global::DisableCounterReseting() {
    canResetCounter = false;
    StopCounterReset();
}

void Global::EnableCounterReseting() {
    canResetCounter = true;
    StopCounterReset();
    // A count left from the disabled period gets a full wait from now.
    if (_animationCounter > 0) StartCounterReset();
}

bool Global::CheckGlobalPopupAnimCnt() noexcept {
    return _animationCounter <= 0 && PopupHelper::popupAnimationCounter() < 1;
}

void Global::SetActivePage(MenuPages value) {
    if (value != activePage) {
        engine::Log("[Global] page " + std::string(MenuPageName(activePage)) + " -> " +
                    std::string(MenuPageName(value)));
    }
    // Stored before the events are raised, so handlers that read activePage see the new page.
    // Setting the same page again skips the log but still raises the events.
    activePage = value;
    Fire(OnPageChanged);
    if (value != MenuPages::Ingame && value != MenuPages::PostGame) Fire(onMenuPageChanged);
}

bool Global::IsInMenu() noexcept {
    return activePage != MenuPages::Ingame && activePage != MenuPages::PostGame;
}

std::string Global::GetMapName(int mapGroupID) {
    static const std::array<const char*, 5> kMaps = {"Map1Harbor", "Map2City", "Map3Desert", "Map4Temple",
                                                     "Map5Base"};
    // Ids start at 1: 1 gives Map1Harbor and 5 gives Map5Base, while 0 or 6 gives an empty name.
    if (mapGroupID < 1 || mapGroupID > static_cast<int>(kMaps.size())) return "";
    return kMaps[static_cast<size_t>(mapGroupID - 1)];
}

void Global::SetFpsCameraFOV(float value) {
    FOV = value;
    // The value is kept in FOV even when there is no weapon to receive it.
    if (Weapon* weapon = Weapon::instance.Get()) weapon->baseFOV = value;
}

int Global::maximumEnergy() {
    return EconomyTuning::kMaximumEnergy.Get();
}

engine::DateTime Global::GetLastActivity() {
    // The stored timestamp is in epoch seconds, hence UTC, and is converted to the device's local
    // time.
    return EpochExtensions::ToDateTimeFromEpoch(PlayerData::prefs().timestamp).ToLocalTime();
}

int Global::ContentMileStoneVersion() {
    return engine::Prefs::GetInt("ContentMileStoneVersion", 1);
}

void Global::SetContentMileStoneVersion(int value) {
    engine::Prefs::SetInt("ContentMileStoneVersion", value);
    engine::Prefs::Save();
}

std::string Global::UDeviceId() {
    return engine::Prefs::GetString("UDeviceId", "");
}

void Global::SetUDeviceId(std::string_view value) {
    engine::Prefs::SetString("UDeviceId", value);
    engine::Prefs::Save();
}

void Global::HandleWillQuit() {
    // Read by StartCounterReset, which from then on starts no routine.
    isShuttingDown = true;
}

void Global::HandleWillLoseFocus() {}

void Global::StartCounterReset() {
    // A slide cut short by the quit settles its count while the world is torn
    // down: no host may be made for its reset then.
    if (isShuttingDown) return;
    resetC = instance().StartRoutine(instance().ResetAnimationCounter());
}

void Global::StopCounterReset() {
    if (!resetC) return;
    // Goes through Instance rather than instance(), so that stopping never creates a host.
    if (Global* host = Instance.Get()) host->StopRoutine(resetC);
}

engine::Routine Global::ResetAnimationCounter() {
    co_await engine::WaitSeconds(kCounterResetSeconds);
    // Straight to the field: a write through SetAnimationCounter would start another wait.
    if (_animationCounter > 0) _animationCounter = 0;
}

// Puts the statics back to their starting values and drops the host reference, so the next use of
// instance() makes a new one.
void Global::ResetForTesting() {
    Instance.Reset();
    resetC = engine::Routine();
    _animationCounter = 0;
    canResetCounter = true;
    activePage = MenuPages::Main;
    onMenuPageChanged.Clear();
    OnPageChanged.Clear();
    inputEnabled = true;
    firstRayLenght = 500;
    qteRayLenght = 30;
    dataLoaded = false;
    firstTime = true;
    isShuttingDown = false;
    levelToLoad = "MenuNEW";
    lastButtonFrame = 0;
    onBackAction.Clear();
    anyKeyAction.Clear();
    FOV = 48;
    gamePadEnabled = true;
    lastCompletedLevel = MissionModes::None;
    prefsLoaded = false;
    googleDrive = false;
    iCloudClosed = false;
    numberFormat = engine::NumberFormat();
}

static const StaticReset kReset{"Global", &Global::ResetForTesting};
