#pragma once
// A notification channel the user can configure in the system settings, and
// the notification records the game posts on a channel.

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"

namespace Vexmo::Notifications::Internal {

class NotificationChannel {
public:
    // Passed to the plugin as its integer.
    enum class ChannelImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

    explicit NotificationChannel(std::string id) : id(std::move(id)) {}

    // A channel below Default importance stays silent whatever its sound flag says.
    [[nodiscard]] bool DoesImportanceAllowSounds() const noexcept {
        return importance > ChannelImportance::Low;
    }

    std::string id;
    ChannelImportance importance = ChannelImportance::Default;
    std::string displayName;
    std::string description;
    bool soundEnabled = false;
    std::string customSoundName;
    bool vibrationEnabled = false;
};

}  // namespace Vexmo::Notifications::Internal

namespace Vexmo::Notifications {

class Notification {
public:
    Notification(int id, Internal::NotificationChannel channel)
        : id(id), idString(std::to_string(id)), channel(std::move(channel)) {}

    int id;
    std::string idString;
    engine::DateTime timeToFire;      // local
    std::int64_t millisToRepeat = 0;  // 0 fires once
    std::string status;
    std::string title;
    std::string content;
    std::string iconName;  // empty leaves the icon to the plugin
    bool clearPreviousNotifications = true;
    Internal::NotificationChannel channel;
};

}  // namespace Vexmo::Notifications
