#pragma once
// The static bridge to the maker's native notifications plugin. Channels and
// notifications travel as the plugin's data objects, built with the plugin's
// constructor taking nothing and then field by field.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/sdk/android_java_class.h"
#include "game/services/notification_channel.h"

namespace Vexmo::Notifications::Internal {

class NotificationsAndroid final {
public:  // plugin calls; Init binds the plugin class and must come first
    static void Init(bool logsEnabled);
    [[nodiscard]] static int GetCurrNum();
    static void CreateChannel(const NotificationChannel& channel);
    static void SetNotification(const Notification& notification);
    static void Remove(std::span<const int> ids);
    static void Remove(int id);
    static void RemoveAll(bool clearExisting);

public:  // queries
    // 1970-01-01 00:00 plus the device's offset from UTC as the wall clock gives it now.
    [[nodiscard]] static engine::DateTime StartTime();
    // The local fire time as milliseconds since 1970-01-01 UTC, truncated toward zero.
    // The offset is read at each call, so a time-zone or daylight-saving change
    // during the run moves no reminder.
    [[nodiscard]] static std::int64_t GetMillisFromDate(const engine::DateTime& timeToFire);

public:  // tests
    static void ResetForTesting() noexcept { pluginClass.reset(); }

    static constexpr std::string_view kPluginClass = "com.corvanta.notifications.NotificationKeltoPlugin";
    static constexpr std::string_view kChannelDataClass = "com.corvanta.notifications.NotifChannelData";
    static constexpr std::string_view kNotificationDataClass = "com.corvanta.notifications.NotifData";
    static inline std::optional<engine::AndroidJavaClass> pluginClass;

    NotificationsAndroid() = delete;

private:
    // None before Init: a call then reaches no plugin and does nothing.
    [[nodiscard]] static const engine::AndroidJavaClass* Plugin() noexcept;
};

}  // namespace Vexmo::Notifications::Internal
