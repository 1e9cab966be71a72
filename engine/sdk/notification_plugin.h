#pragma once
// The maker's native notifications plugin behind the Android bridge. It keeps
// what the game asked for, so tests read what is scheduled; nothing fires.
//
// Static methods of "com.corvanta.notifications.NotificationKeltoPlugin":
// "_init"(boolean logs), "_getCurrNum" → int, "_createChannel"(NotifChannelData),
// "_scheduleNotification"(NotifData), "_clear"(int id, boolean), "_clearAll"(boolean).
// The data classes have a constructor taking nothing and the fields below.
//
// Decisions: "_getCurrNum" answers a number the test sets (0 by default);
// creating a channel id again replaces that channel; scheduling an id again
// replaces the earlier one (the new one goes last); "_clear" removes one id and
// "_clearAll" every one, whatever their boolean says (kept in the record).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NotificationChannelRecord {
    std::string id;
    std::string displayName;
    std::string description;
    int importance = 0;
    bool soundEnabled = false;
    std::string customSound;
    bool vibrating = false;
};

struct ScheduledNotification {
    int id = 0;
    std::int64_t millisToFire = 0;  // since 1970-01-01 UTC
    std::int64_t millisToRepeat = 0;
    std::string status;
    std::string title;
    std::string content;
    std::string iconName;
    std::string channelId;
    bool clearPreviousNotifications = false;
    bool vibration = false;
    bool soundEnabled = false;
    std::string customSoundName;
};

class NotificationPlugin final {
public:  // names
    static constexpr std::string_view kClassName = "com.corvanta.notifications.NotificationKeltoPlugin";
    static constexpr std::string_view kChannelDataClass = "com.corvanta.notifications.NotifChannelData";
    static constexpr std::string_view kNotificationDataClass = "com.corvanta.notifications.NotifData";

public:  // what the game asked for
    [[nodiscard]] static bool IsInitialised();
    [[nodiscard]] static bool LogsEnabled();
    [[nodiscard]] static std::vector<NotificationChannelRecord> Channels();
    [[nodiscard]] static std::vector<ScheduledNotification> Scheduled();

public:  // scripting
    static void SetCurrentNumber(int number);

public:  // the bridge
    static void RegisterStandIn();

    NotificationPlugin() = delete;
};

}  // namespace engine
