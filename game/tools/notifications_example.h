#pragma once
// The notifications module's sample: five channels of every importance and a
// grid of buttons that schedule or clear example notifications.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "game/services/notifications_base.h"

namespace Vexmo::Notifications {

class NotificationsExample final : public Internal::NotificationsBase<NotificationsExample> {
public:
    static constexpr std::string_view HighChannelId = "high_importance";
    static constexpr std::string_view DefaultChannelId = "basic";
    static constexpr std::string_view LowChannelId = "low_importance";
    static constexpr std::string_view SuperLowChannelId = "s_low_importance";
    static constexpr std::string_view NoneChannelId = "none_importance";
    static constexpr std::int64_t kWeekMillis = 604'800'000;

public:  // engine callbacks
    void OnConstruct() override;
    void DrawImmediateGui() override;

public:  // commands
    // Schedules nothing when the channel was not registered.
    void SetExampleNotif(int id, std::string_view channelId, const std::string& suffix,
                         const engine::DateTime& fireTime, std::int64_t repeatMillis,
                         const std::string& icon);
    // At `hour` on the next `day`, today included; a week later when that is
    // under 4 hours away.
    void CreateNotificationNextWeekday(int id, engine::DayOfWeek day, int hour, bool repeating);

public:  // queries
    [[nodiscard]] static engine::DateTime NearestWeekday(engine::DayOfWeek day, int hour);

public:  // set-up
    int targetHour = 17;
    bool nativeLogsEnabled = true;

protected:
    void InitChannels() override;

private:
    void DrawSetButtons();
    void DrawImportanceButtons();
};

}  // namespace Vexmo::Notifications
