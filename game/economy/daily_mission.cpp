/*
 * Runs one mission card: it finds the mission's data, fills the texts, sets the button and pays
 * the reward. missionType splits the work: video and offer-wall cards follow the connection, while
 * the other cards compare progress with a target and are claimed once. Everything reads and writes
 * through data(), which leads either to the card's own copy or to a slot of the player's record.
 * Init or SetMissionData supplies the mission, RefreshText draws it, and events from the network,
 * the adverts and the play-time timer then update the button.
 */
#include "game/economy/daily_mission.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/method_table.h"
#include "game/ads/ad_manager.h"
#include "game/ads/offerwall_manager.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/daily_mission_manager.h"
#include "game/economy/playtime_timer.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/loading/connection_checker.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/services/swrve_user_attributes_manager.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/pulse.h"

namespace {

using Vexmo::Connectivity::Internal::ConnectivityBase;

const StaticReset kReset{"DailyMission", &DailyMission::ResetForTesting};
const RewardedVideoSource kVideoSource{"DailyMission", DailyMission::ShowAdVideo};

constexpr int kDiamondRewardID = 1;
constexpr float kOfferwallDelay = 0.5f;

// The missions whose name takes no goal argument.
bool HasNoParameterName(int id) {
    return id >= 8 && id <= 11;
}

std::string Grouped(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}

}  // namespace

void DailyMission::ResetForTesting() noexcept {
    ShowAdVideo.Clear();
    RewardedVideoReceivedEvent.Clear();
}

// ---- engine callbacks ----

void DailyMission::OnActivated() {
    // Each handler is removed before it is added, so a repeated activation leaves one subscription
    // and the card does not react twice to one event.
    ConnectivityBase::onNetworkStateChangeEvent.Remove(*this, &DailyMission::HandleOnNetworkStateChanged);
    ConnectivityBase::onNetworkStateChangeEvent.Add(*this, &DailyMission::HandleOnNetworkStateChanged);
    RewardedVideoReceivedEvent.Remove(*this, &DailyMission::OnAdLoadedSuccess);
    RewardedVideoReceivedEvent.Add(*this, &DailyMission::OnAdLoadedSuccess);
    AdManager::RewardedVideoReceivedEvent.Remove(*this, &DailyMission::OnAdLoadedSuccess);
    AdManager::RewardedVideoReceivedEvent.Add(*this, &DailyMission::OnAdLoadedSuccess);
}

void DailyMission::OnDeactivated() {
    ConnectivityBase::onNetworkStateChangeEvent.Remove(*this, &DailyMission::HandleOnNetworkStateChanged);
    RewardedVideoReceivedEvent.Remove(*this, &DailyMission::OnAdLoadedSuccess);
    AdManager::RewardedVideoReceivedEvent.Remove(*this, &DailyMission::OnAdLoadedSuccess);
    // OnActivated does not hook this tick; RefreshMissionCard does. A play-time card that was
    // switched off therefore follows the timer again only after its next RefreshText.
    if (IsPlaytimeMission()) UnhookPlaytimeTick();
}

void DailyMission::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("ClaimMission", &DailyMission::ClaimMission);
    table.Add("WatchMovieAction", &DailyMission::WatchMovieAction);
    table.Add("OfferwallAction", &DailyMission::OfferwallAction);
}

// ---- loading ----

DailyMissionData* DailyMission::data() {
    // A fixed card works on its own copy, a random one directly on slot missionHolderNo of the
    // record, so changes through this pointer are what a later Save stores. The result is null
    // without a record, for a slot number out of range and for an empty slot. The pointer leads
    // into a vector: fetch it anew after anything that may resize the list.
    if (!isRandom) return ownData ? &*ownData : nullptr;
    if (!PlayerPrefsController::prefsContainer) return nullptr;  // a scene built without a record
    std::vector<std::optional<DailyMissionData>>& holders = PlayerData::prefs().dailyMissionData;
    if (missionHolderNo < 0 || missionHolderNo >= static_cast<int>(holders.size())) return nullptr;
    std::optional<DailyMissionData>& saved = holders[static_cast<std::size_t>(missionHolderNo)];
    return saved ? &*saved : nullptr;
}

float DailyMission::currentProgress() {
    const DailyMissionData* mission = data();
    // No mission reads as progress 0 here and as not claimed in missionClaimed, so neither answer
    // proves that the card has a mission.
    return mission != nullptr ? mission->progress : 0;
}

bool DailyMission::missionClaimed() {
    const DailyMissionData* mission = data();
    return mission != nullptr && mission->claimed;
}

bool DailyMission::IsPlaytimeMission() {
    const DailyMissionData* mission = data();
    return mission != nullptr && mission->id == DailyMissionManager::PLAY_FOR;
}

void DailyMission::Init() {
    if (!isRandom) {
        const DailyMissionData* row = GameDataHolder::dailyMissions.Find(currentDailyMissionNo);
        if (row == nullptr) {
            // A number without a row in the table drops the old copy, so data() turns null and the
            // card can no longer be claimed. The texts stay as they were.
            ownData.reset();
            return;
        }
        // The card needs a copy because progress and the claimed flag change during play and must
        // not reach the table row, which other readers share.
        ownData = DailyMissionManager::CopyFromRow(*row);
    }
    // For a random card the saved slot decides the number, whatever was set before.
    if (const DailyMissionData* mission = data()) currentDailyMissionNo = mission->id;
    RefreshText();
}

// Replaces the whole mission, progress and claimed flag included. Nothing is redrawn or saved
// here; call RefreshText afterwards to show it.
void DailyMission::SetMissionData(const DailyMissionData& mission) {
    if (isRandom) {
        if (DailyMissionData* saved = data()) *saved = mission;
    } else {
        ownData = mission;
    }
    currentDailyMissionNo = mission.id;
}

// ---- texts ----

void DailyMission::RewardText(int rewardId, const std::string& amount) {
    if (StringIconLabel* label = rewardTextMesh.Get())
        label->RefreshWithIcon("dailyMissionRewards_" + TextIconManager::GetDescriptionIconTag(rewardId),
                               {kRewardColor, amount});
}

// The cast cuts the fraction off, so the card never shows a goal as reached too early: progress
// 4.7 of 5 reads 4, and the button is still disabled.
void DailyMission::ProgressText(const DailyMissionData& mission) {
    if (StringLabel* label = progressTextMesh.Get())
        label->RefreshWithParams("dailyMissionProgress_" + std::to_string(mission.progressTextNo),
                                 {std::to_string(static_cast<int>(mission.progress))});
}

void DailyMission::NameText(const DailyMissionData& mission) {
    StringLabel* label = requirementsTextMesh.Get();
    if (label == nullptr) return;
    const std::string id = "dailyMissionDescription_" + std::to_string(mission.nameTextNo);
    if (HasNoParameterName(mission.id))
        label->RefreshWithId(id);
    else
        label->RefreshWithParams(id, {std::to_string(mission.targetQuantity)});
}

void DailyMission::RefreshText() {
    switch (missionType) {
        case DailyMissionType::WatchMovie: {
            SetWatchMovieState(ConnectionChecker::IsInternet());
            if (StringLabel* label = requirementsTextMesh.Get()) label->RefreshWithId("button_watch_video");
            // What the card pays, not the free-resources row's amount.
            if (const DailyMissionData* mission = data())
                RewardText(mission->rewardId, Grouped(mission->rewardQuantity));
            break;
        }
        case DailyMissionType::Offerwall:
            SetOfferwallState(ConnectionChecker::IsInternet());
            if (StringLabel* label = requirementsTextMesh.Get())
                label->RefreshWithId("dailyMissionDescription_1");
            RewardText(kDiamondRewardID, "");
            break;
        case DailyMissionType::Other:
            if (DailyMissionData* mission = data()) RefreshMissionCard(*mission);
            break;
    }
}

// The order matters. The button is first put into its disabled state with the right label, and
// only the tests at the end switch it on. UpdatePlaytimeMissionTime may already have enabled it
// for a finished play-time mission; that is undone in between and restored by the last test, since
// progress still meets the target.
void DailyMission::RefreshMissionCard(DailyMissionData& mission) {
    if (mission.id == DailyMissionManager::PLAY_FOR) {
        if (mission.claimed) {
            PlaytimeTimer::RemoveTimeStamp(DailyMissionManager::kPlayTimeStamp);
            UnhookPlaytimeTick();
        } else {
            HookPlaytimeTick();
            UpdatePlaytimeMissionTime();
        }
    }
    if (mission.claimed)
        ButtonDisabled("dailyMissionCompleted");
    else
        ButtonDisabled("button_claim");
    // A negative image number means no picture of its own; the sprite already on the card stays.
    if (mission.imageNo >= 0)
        if (engine::SpriteRenderer* picture = dailyMissionImage.Get())
            picture->SetSprite(SpriteManager::GetDailyMissionSprite(mission.imageNo));
    RewardText(mission.rewardId, Grouped(mission.rewardQuantity));
    ProgressText(mission);
    NameText(mission);
    // This mission asks for nothing: its button goes active on the first draw. Progress 1 is
    // written into the mission itself because ClaimMission tests progress again, and a target of 1
    // then passes.
    if (mission.id == LUCKY_MISSION_ID && !mission.claimed) {
        mission.progress = 1;
        ButtonActive("button_claim");
    }
    // Tested with "at least", since progress is a float and may step over the target without ever
    // being equal to it.
    if (mission.progress >= static_cast<float>(mission.targetQuantity) && !mission.claimed)
        ButtonActive("button_claim");
}

// ---- button states ----

void DailyMission::ButtonActive(const char* label) {
    SetButton(true, label);
}

void DailyMission::ButtonDisabled(const char* label) {
    SetButton(false, label);
}

// Active: clickable, not grey, the pulse on with its particles; disabled: the opposite.
void DailyMission::SetButton(bool active, const char* label) {
    Button* button = claimBtn.Get();
    if (button == nullptr) return;
    if (active)
        button->ActivateWithSelection();
    else
        button->DisableWithSelection();
    SetPulse(active);
    button->UpdateButtonTextId(label);
}

void DailyMission::SetPulse(bool on) {
    // The button, its script and the pulse are each optional; if one is missing, the call does
    // nothing.
    if (Button* button = claimBtn.Get()) {
        if (BasicButton* basic = button->script.Get()) {
            if (Pulse* pulse = basic->pulse.Get()) {
                pulse->particlesEnabled = on;
                pulse->SetEnabled(on);
            }
        }
    }
}

void DailyMission::SetGrey(bool gray) {
    if (Button* button = claimBtn.Get())
        if (BasicButton* basic = button->script.Get()) basic->SetGrayscale(gray);
}

void DailyMission::ShowWatchMovieAction() {
    SetGrey(false);
}

void DailyMission::SetWatchMovieState(bool isConnected) {
    // A connection alone is not enough: a rewarded video must also be loaded, and a missing advert
    // manager counts as none ready.
    const AdManager* adverts = AdManager::Instance();
    SetAvailable(isConnected && adverts != nullptr && adverts->IsRewardedVideoReady(), "button_watch");
}

void DailyMission::SetOfferwallState(bool isConnected) {
    SetAvailable(isConnected, "button_claim");
}

// The video and offer-wall cards: the button, the progress that counts as done and the label.
void DailyMission::SetAvailable(bool available, const char* buttonLabel) {
    if (available)
        ButtonActive(buttonLabel);
    else
        ButtonDisabled(buttonLabel);
    // Availability overwrites the progress on every refresh, so on these cards it says what can be
    // done now, not what the player has done. A lost connection takes it from 1 back to 0.
    if (DailyMissionData* mission = data()) mission->progress = available ? 1.0f : 0.0f;
    SetGrey(!available);
    if (StringLabel* label = progressTextMesh.Get())
        label->RefreshWithId(available ? "other_available" : "other_not_available");
}

void DailyMission::HandleOnNetworkStateChanged(bool state) {
    // The state carried by the event is used as it comes, without asking ConnectionChecker again.
    // Cards of type Other do not depend on the connection and ignore it.
    if (missionType == DailyMissionType::Offerwall) SetOfferwallState(state);
    if (missionType == DailyMissionType::WatchMovie) SetWatchMovieState(state);
}

void DailyMission::OnAdLoadedSuccess() {
    if (missionType == DailyMissionType::WatchMovie) SetWatchMovieState(ConnectionChecker::IsInternet());
}

void DailyMission::OnAdLoadedfailed() {
    // Passing false disables the card even while connected; the next loaded video or RefreshText
    // can enable it again.
    if (missionType == DailyMissionType::WatchMovie) SetWatchMovieState(false);
}

// ---- actions ----

void DailyMission::ClaimMission() {
    // The data is tested again although the button should be disabled in these cases, because this
    // method is called by name from the button. An already claimed mission stops here, so a second
    // press pays nothing.
    DailyMissionData* mission = data();
    if (mission == nullptr || missionType != DailyMissionType::Other || mission->claimed ||
        mission->progress < static_cast<float>(mission->targetQuantity))
        return;
    SwrveUserAttributesManager::Increase(SwrveUserAttributesManager::Counter::totalDailyMissionClaimed);
    if (Button* button = claimBtn.Get()) {
        if (BasicButton* basic = button->script.Get()) basic->SetGrayscale(true);
        SetPulse(true);
        button->UpdateButtonTextId("dailyMissionCompleted");
    }
    DailyMissionManager::DailyCompleted(missionHolderNo);
    // Set before the payment, so that a claim started again while AddReward runs would fail the
    // test at the top and not pay twice.
    mission->claimed = true;
    AddReward();
    engine::Log("[DailyMission] mission " + std::to_string(mission->id) +
                " claimed: " + RewardDispatcher::LogText(mission->rewardId, mission->rewardQuantity));
    // A claimed play-time mission needs neither its time stamp nor further ticks. Both may already
    // be gone if UpdatePlaytimeMissionTime saw the target reached.
    if (IsPlaytimeMission()) {
        PlaytimeTimer::RemoveTimeStamp(DailyMissionManager::kPlayTimeStamp);
        UnhookPlaytimeTick();
    }
    // Saved last, so that the claimed flag and the other changes made to the record above are
    // stored together.
    PlayerData::Save();
}

void DailyMission::WatchMovieAction() {
    if (ShowAdVideo) {
        // The video ends later, when the card may no longer exist. The callback therefore holds a
        // reference that it tests, not a bare this; with the card gone, nothing is paid.
        const engine::Ref<DailyMission> self(*this);
        ShowAdVideo.Fire([self] {
            if (DailyMission* card = self.Get()) card->AddReward();
        });
    }
    // Asked again at once, so the button shows whether a video is still ready after this press.
    SetWatchMovieState(ConnectionChecker::IsInternet());
}

void DailyMission::OfferwallAction() {
    Global::inputEnabled = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    // The wait runs on the routine manager and needs nothing from this card, so it goes on if the
    // card is switched off meanwhile.
    RoutineManager::RunDelayed(kOfferwallDelay, &OfferwallManager::ShowOffers);
    Global::inputEnabled = true;
    Global::DecreaseAnimationCounter();
}

void DailyMission::AddReward() {
    // Pays without looking at the claimed flag or setting it. ClaimMission guards its own call,
    // while a video card may pay once for each callback it receives.
    const DailyMissionData* mission = data();
    if (mission == nullptr) return;
    // Every reward id the economy pays, energy included; the loader refused any other.
    RewardDispatcher::Pay(mission->rewardId, mission->rewardQuantity);
}

void DailyMission::AddReward(bool isCompleted) {
    if (isCompleted) AddReward();
}

void DailyMission::ResetProgress() {
    // Changes the data only: the button and texts keep their old state until RefreshText, and a
    // random card's slot is not stored until the next Save.
    if (DailyMissionData* mission = data()) {
        mission->progress = 0;
        mission->claimed = false;
    }
}

// ---- the play-time card ----

void DailyMission::HookPlaytimeTick() {
    EventExtensions::EventDelegate<>& tick = PlaytimeTimer::Instance().tickAction;
    // RefreshMissionCard comes here on every redraw of an unclaimed play-time card; without the
    // removal, each redraw would add one more call per tick.
    tick.Remove(*this, &DailyMission::UpdatePlaytimeMissionTime);
    tick.Add(*this, &DailyMission::UpdatePlaytimeMissionTime);
}

void DailyMission::UnhookPlaytimeTick() {
    // Goes through the reference and tests it, because the timer may already be gone when a card
    // is deactivated.
    if (PlaytimeTimer* timer = PlaytimeTimer::instance.Get())
        timer->tickAction.Remove(*this, &DailyMission::UpdatePlaytimeMissionTime);
}

void DailyMission::UpdatePlaytimeMissionTime() {
    // A hidden card skips the work but stays hooked, so it catches up on the first tick after it
    // is visible.
    if (!gameObject().activeInHierarchy()) return;
    DailyMissionData* mission = data();
    if (mission == nullptr) return;
    ProgressText(*mission);
    // Progress is only read here, not raised. Once the target is met the button goes active and
    // the tick is unhooked, so this branch runs once and the card then waits for the claim.
    if (mission->progress >= static_cast<float>(mission->targetQuantity) && !mission->claimed) {
        ButtonActive("button_claim");
        PlaytimeTimer::RemoveTimeStamp(DailyMissionManager::kPlayTimeStamp);
        UnhookPlaytimeTick();
    }
}
