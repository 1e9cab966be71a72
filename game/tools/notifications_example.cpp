/*
 * Offers a grid of buttons that schedule and remove sample notifications. The channel table feeds
 * InitChannels, which builds the channel list; scheduling then looks a channel up by its id, and
 * an unknown id ends the call quietly. The buttons on rows one and two fire after a short delay or
 * remove notifications, while the button on row three works out weekday dates first. All the
 * scheduling paths meet in SetExampleNotif, which fills in the notification and submits it.
 */
#include "game/tools/notifications_example.h"

#include <array>
#include <string>
#include <utility>

#include "game/tools/gui_grid.h"

namespace Vexmo::Notifications {

namespace {

using Internal::NotificationChannel;
using Importance = NotificationChannel::ChannelImportance;

struct ChannelRow {
    std::string_view id;
    const char* displayName;
    const char* description;
    Importance importance;
    bool vibration;
    bool sound;
    const char* customSound;
};

// The sample's channels, in the order the system settings list them. The
// "super low" channel is Low too: Min would hide it from the status bar.
const ChannelRow kChannels[] = {
    {NotificationsExample::HighChannelId, "High importance notifications", "Only high importance notifs",
     Importance::High, true, true, "custom_sound"},
    {NotificationsExample::DefaultChannelId, "Basic notifications", "All of the notifications",
     Importance::Default, true, false, ""},
    {NotificationsExample::LowChannelId, "Low importance notifications", "Only low importance notifs",
     Importance::Low, false, false, ""},
    {NotificationsExample::SuperLowChannelId, "Super low importance notifications",
     "Only super low importance notifs", Importance::Low, false, false, ""},
    {NotificationsExample::NoneChannelId, "The lowest importance notifications",
     "Only the lowest importance notifs", Importance::None, false, false, ""},
};

// Indexed by the numeric value of the weekday, so the order must stay in step with the enum,
// Sunday being 0.
constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
constexpr double kSoonSeconds = 2;
constexpr double kMinimumLeadHours = 4;

}  // namespace

void NotificationsExample::OnConstruct() {
    InitInternal(nativeLogsEnabled);
    RemoveAll(true);
}

void NotificationsExample::InitChannels() {
    // Appends one channel per row, in table order, without emptying the list first.
    for (const ChannelRow& row : kChannels) {
        NotificationChannel channel{std::string(row.id)};
        channel.displayName = row.displayName;
        channel.description = row.description;
        channel.importance = row.importance;
        channel.vibrationEnabled = row.vibration;
        channel.soundEnabled = row.sound;
        channel.customSoundName = row.customSound;
        channels.push_back(std::move(channel));
    }
}

void NotificationsExample::SetExampleNotif(int id, std::string_view channelId, const std::string& suffix,
                                           const engine::DateTime& fireTime, std::int64_t repeatMillis,
                                           const std::string& icon) {
    std::optional<NotificationChannel> channel = GetChannel(channelId);
    if (!channel) return;
    // The channel is moved out of the optional, which must not be read after this.
    Notification notification{id, std::move(*channel)};
    notification.timeToFire = fireTime;
    notification.millisToRepeat = repeatMillis;
    notification.status = "example_status" + suffix;
    notification.title = "example_title" + suffix;
    notification.content = "example_content" + suffix;
    notification.iconName = icon;
    notification.clearPreviousNotifications = false;
    SetNotification(notification);
}

engine::DateTime NotificationsExample::NearestWeekday(engine::DayOfWeek day, int hour) {
    const engine::DateTime today = engine::DateTime::Today();
    // Adding 7 before the remainder keeps it from going negative, as % in C++ takes the sign of
    // its left side. From Friday (5) to Wednesday (3): 3 - 5 + 7 = 5, so five days ahead; the same
    // day gives 7 % 7 = 0, which is today.
    const int daysAhead = (static_cast<int>(day) - static_cast<int>(today.DayOfWeek()) + 7) % 7;
    return today.AddDays(daysAhead).AddHours(hour);
}

void NotificationsExample::CreateNotificationNextWeekday(int id, engine::DayOfWeek day, int hour,
                                                         bool repeating) {
    engine::DateTime fireTime = NearestWeekday(day, hour);
    // Also catches an hour that has already passed today, since the difference is then negative.
    // With a target of 17:00 on a Wednesday, both 14:00 (3 hours left) and 20:00 (3 hours late)
    // move the notification to the next Wednesday, while 12:00 (5 hours left) keeps today.
    if (fireTime - engine::DateTime::Now() < engine::TimeSpan::FromHours(kMinimumLeadHours))
        fireTime = fireTime.AddDays(7);
    // The underscore is part of the suffix, so Friday's title reads "example_title_Friday".
    const std::string suffix = std::string("_") + kDayNames[static_cast<size_t>(day)];
    // A repeat of 0 stands for a single notification here; the weekly value is 7 × 24 × 3600 ×
    // 1000 milliseconds.
    SetExampleNotif(id, DefaultChannelId, suffix, fireTime, repeating ? kWeekMillis : 0, "");
}

void NotificationsExample::DrawImmediateGui() {
    DrawSetButtons();
    DrawImportanceButtons();
    if (GUIGrid::Button(0, 3, "Set next\nday notif")) {
        // Each weekday has an id of its own, clear of the ids 1 to 4 used by the other buttons.
        const std::pair<int, engine::DayOfWeek> days[] = {{10, engine::DayOfWeek::Wednesday},
                                                          {11, engine::DayOfWeek::Friday},
                                                          {12, engine::DayOfWeek::Saturday},
                                                          {13, engine::DayOfWeek::Sunday}};
        for (const auto& [id, day] : days) CreateNotificationNextWeekday(id, day, targetHour, false);
    }
}

void NotificationsExample::DrawSetButtons() {
    // The two id buttons show where a game would read the plugin's counter.
    (void)GUIGrid::Button(0, 1, "Get notif\n id");
    (void)GUIGrid::Button(1, 1, "Get notif\n id str");
    // Taken anew in each GUI pass, so the two seconds count from the pass that reports the press.
    const engine::DateTime soon = engine::DateTime::Now().AddSeconds(kSoonSeconds);
    if (GUIGrid::Button(2, 1, "Set repeat\nnotif"))
        SetExampleNotif(2, DefaultChannelId, "", soon, 60'000, "");
    if (GUIGrid::Button(3, 1, "Set normal\nnotif")) SetExampleNotif(3, DefaultChannelId, "", soon, 0, "");
    if (GUIGrid::Button(4, 1, "Remove \nnotifs\n1,2")) {
        // Of the buttons here, the low one uses id 1, and both the repeating and the urgent one
        // use id 2.
        const int ids[] = {1, 2};
        Remove(ids);
    }
    if (GUIGrid::Button(5, 1, "Remove \nall\nnotifs")) RemoveAll(true);
}

void NotificationsExample::DrawImportanceButtons() {
    struct ImportanceButton {
        int column;
        const char* label;
        int id;
        std::string_view channelId;
        const char* suffix;
    };
    // Static, so the table is built once although this method runs in every GUI pass. Ids are not
    // unique to a button: the last two rows share 4, and ids 2 and 3 are also used by the buttons
    // in the row above.
    static const ImportanceButton kButtons[] = {
        {0, "Set high\n(urgent)\n notif", 2, HighChannelId, "urgent"},
        {1, "Set normal\n(high)\n notif", 3, DefaultChannelId, "high"},
        {2, "Set low\n(medium)\n notif", 1, LowChannelId, "medium"},
        {3, "Set min\n(low)\n notif", 4, SuperLowChannelId, "low"},
        {4, "Set none\n(off)\n notif", 4, NoneChannelId, "off"},
    };
    for (const ImportanceButton& button : kButtons) {
        if (GUIGrid::Button(button.column, 2, button.label))
            SetExampleNotif(button.id, button.channelId, button.suffix,
                            engine::DateTime::Now().AddSeconds(kSoonSeconds), 0, "");
    }
}

}  // namespace Vexmo::Notifications
