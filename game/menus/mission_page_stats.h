#pragma once
// The map page's statistics: on every page update it decides the freelance
// and daily-hunt buttons' statuses, builds the mission record the selected
// mode would start and hands it to the page, and fills the panel beside the
// buttons (objective, reward, water mark, recommended damage) and the
// progress bars under them. The counter of days with a daily hunt lives here
// too, in its own stored keys beside the saved record.

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/core/ref.h"
#include "game/menus/mission_mode_status.h"
#include "game/mission/mission_modes.h"

class StringData;
class DailyHuntingMissionHelper;
class GameMissionData;

// The mission panel beside the mode buttons, as the page shows it.
struct MissionPanel {
    enum class DamageColor { Normal, Recommended, Warning, Lock };
    std::shared_ptr<StringData> objective;
    std::string rewardText;
    int rewardID = -1;  // the reward icon "item_icon_<id>"; -1 hides it
    int recommendedDamage = -1;
    DamageColor damageColor =
        DamageColor::Normal;  // the warning icon's colour, tweened as "RecommendedColor"
    bool waterReq = false;
};

// A progress bar under a mode button.
struct ModeBar {
    std::string text;
    float fill = 0;
};

class MissionPageStats final {
public:  // the page update
    static void UpdateMissionInfo(int selectedLevelID, int selectedBossID, int selectedMap);
    static void UpdateBars(int selectedLevelID, int selectedBossID);
    [[nodiscard]] static bool IsMissionLocked(int missionID);
    [[nodiscard]] static bool IsBossLocked(int bossID);
    [[nodiscard]] static bool CheckTierStatus(int selectedMap);
    static void CheckFreelanceStatus(MissionModeStatus failStatus);
    // The panel shows nothing.
    static void ClearPanel();
    // The verdict on the selected mission's damage again, with the gun equipped
    // now; a finished gun import calls it while the equipped gun is too weak.
    static void UpdateRecommendedDamage();

public:  // rewards
    // The extra-cash offer's factor on gold rewards, 1 without the offer.
    [[nodiscard]] static float GoldFactor();
    // Single precision, halves to even: 125 gold at 1.5 shows 188.
    [[nodiscard]] static int ShownGold(int goldSuccess, float factor);

public:  // the daily-hunt button
    static void UnlockDailyHunt(int selectedMap);
    static void LockDailyHunt();
    static void EndDailyHunt();
    static void SetDailyHuntAvailable();
    static void SetDailyHuntLocked();

public:  // the daily-hunt day counter
    static constexpr std::string_view kDayKey = "daily_hunting_day";
    static constexpr std::string_view kDateKey = "daily_hunting_date";
    static constexpr std::string_view kUpKey = "daily_hunting_up";
    [[nodiscard]] static int getDailyHuntingDay();
    static void playDailyHunting();
    [[nodiscard]] static engine::DateTime RestartTime(const engine::DateTime& date) noexcept {
        return date.Date();
    }
    // 0 before the first hunt, then 1 to 7, and from the eighth day on 2..7, 1, 2, ...
    [[nodiscard]] static int PrintDay(int day) noexcept { return day < 8 ? day : day % 7 + 1; }

public:  // the panel, as the page shows it
    using DamageColor = MissionPanel::DamageColor;
    static constexpr std::string_view kColorTween = "RecommendedColor";
    static inline MissionPanel panel;
    static inline ModeBar missionBar, bossBar, dailyBar;
    static inline engine::Ref<DailyHuntingMissionHelper> dailyHuntingMissionHelper;

    static void ResetForTesting() noexcept;

private:
    [[nodiscard]] static std::shared_ptr<GameMissionData> MissionOfMode(int selectedLevelID,
                                                                        int selectedBossID, int selectedMap);
    static void SetRecommendedDamage(int damage, int selectedMap);
    static void SetDailyHuntStatus(MissionModeStatus failStatus, bool mainDone);
    static void SetBar(ModeBar& bar, MissionModeStatus status, int done, int total);

    MissionPageStats() = delete;
};
