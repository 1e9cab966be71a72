#pragma once
// One card of the daily missions page: a daily mission of one of the two
// holders, a card that pays for watching a rewarded video, or a card that
// opens the offer wall. A holder's card works on the saved mission itself
// (looked up in the record each time), so a claim is the saved claim; the
// other cards take a fresh copy of their table row at every refresh.
//
// The video card shows and pays its own row's reward.
//
// Names called by the buttons: "ClaimMission", "WatchMovieAction",
// "OfferwallAction".

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/event_delegate.h"
#include "game/economy/daily_mission_data.h"

class Button;
class DailyMissionsPage;
class StringIconLabel;
class StringLabel;

class DailyMission final : public engine::Component {
public:
    enum class DailyMissionType { WatchMovie = 0, Offerwall = 1, Other = 2 };
    static constexpr int LUCKY_MISSION_ID = 8;
    static constexpr const char* kRewardColor = "#FFDC18FF";

    // Raised by the video card with the reward to run once the video's reward is
    // granted; the advertising service subscribes.
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;
    // Raised when a rewarded video has finished loading; the cards also hear the advert manager's own event.
    static inline EventExtensions::EventDelegate<> RewardedVideoReceivedEvent;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // loading and texts
    void Init();
    void SetMissionData(const DailyMissionData& mission);
    void RefreshText();

public:  // button actions
    void ClaimMission();
    void WatchMovieAction();
    void OfferwallAction();
    void ShowWatchMovieAction();

public:  // rewards and progress
    void AddReward();
    void AddReward(bool isCompleted);
    void UpdatePlaytimeMissionTime();
    void ResetProgress();

public:  // states
    void SetWatchMovieState(bool isConnected);
    void SetOfferwallState(bool isConnected);
    void HandleOnNetworkStateChanged(bool state);
    void OnAdLoadedSuccess();
    void OnAdLoadedfailed();

public:  // queries; none for a holder card whose holder is empty
    [[nodiscard]] DailyMissionData* data();
    [[nodiscard]] float currentProgress();
    [[nodiscard]] bool missionClaimed();

public:  // scene settings
    engine::Ref<DailyMissionsPage> dailyMissionsPage;
    DailyMissionType missionType = DailyMissionType::Other;
    int currentDailyMissionNo = 0;
    bool isRandom = false;
    int missionHolderNo = 0;
    engine::Ref<StringLabel> requirementsTextMesh;
    engine::Ref<StringIconLabel> rewardTextMesh;
    engine::Ref<StringLabel> progressTextMesh;
    engine::Ref<Button> claimBtn;
    engine::Ref<engine::SpriteRenderer> dailyMissionImage;

    static void ResetForTesting() noexcept;

private:
    void RefreshMissionCard(DailyMissionData& mission);
    void RewardText(int rewardId, const std::string& amount);
    void ProgressText(const DailyMissionData& mission);
    void NameText(const DailyMissionData& mission);
    void ButtonActive(const char* label);
    void ButtonDisabled(const char* label);
    void SetButton(bool active, const char* label);
    void SetPulse(bool on);
    void SetGrey(bool gray);
    void SetAvailable(bool available, const char* buttonLabel);
    void HookPlaytimeTick();
    void UnhookPlaytimeTick();
    [[nodiscard]] bool IsPlaytimeMission();

    std::optional<DailyMissionData> ownData;  // the row copy of a card that is not a holder's
};
