/*
 * Picks the notification back end for the running platform and, on Android, hands each interface
 * call to the static NotificationsAndroid bridge. The Android object holds no state of its own:
 * the bound plugin class lives in the bridge, so Init has to run before the other calls have an
 * effect.
 */
#include "game/services/notification_setter.h"

#include "engine/app/application.h"
#include "game/services/notifications_android.h"

namespace Vexmo::Notifications::Internal {

void NotificationSetterAndroid::Init(bool logsEnabled) {
    NotificationsAndroid::Init(logsEnabled);
}

int NotificationSetterAndroid::GetCurrentStartNotifId() {
    return NotificationsAndroid::GetCurrNum();
}

std::string NotificationSetterAndroid::GetCurrentStartNotifIdString() {
    return std::to_string(NotificationsAndroid::GetCurrNum());
}

void NotificationSetterAndroid::InitChannels(const std::vector<NotificationChannel>& channels) {
    for (const NotificationChannel& channel : channels) NotificationsAndroid::CreateChannel(channel);
}

void NotificationSetterAndroid::SetNotification(const Notification& notification) {
    NotificationsAndroid::SetNotification(notification);
}

void NotificationSetterAndroid::Remove(std::span<const int> ids) {
    NotificationsAndroid::Remove(ids);
}

void NotificationSetterAndroid::RemoveAll(bool clearExisting) {
    NotificationsAndroid::RemoveAll(clearExisting);
}

// The result is never null, so NotificationsBase calls through it without a check. A platform
// other than the two named gets the null back end, whose start id is 0, where iOS gives -1.
std::unique_ptr<INotificationSetter> MakeNotificationSetter() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            return std::make_unique<NotificationSetterAndroid>();
        case engine::RuntimePlatform::IPhonePlayer:
            return std::make_unique<NotificationSetterIos>();
        default:
            return std::make_unique<NotificationSetterNull>();
    }
}

}  // namespace Vexmo::Notifications::Internal
