/*
 * Turns channels and notifications into the plugin's Java data objects and passes them to its
 * static methods. Init fills pluginClass, which the other calls reach through Plugin(); while it
 * is empty they return without doing anything. Local fire times become UTC milliseconds on the way
 * out.
 */
#include "game/services/notifications_android.h"

#include <string>

#include "engine/base/wall_clock.h"
#include "engine/sdk/android_java_object.h"
#include "game/core/static_reset.h"

namespace Vexmo::Notifications::Internal {

const engine::AndroidJavaClass* NotificationsAndroid::Plugin() noexcept {
    return pluginClass ? &*pluginClass : nullptr;
}

void NotificationsAndroid::Init(bool logsEnabled) {
    // A second Init replaces the earlier binding instead of adding another one.
    pluginClass.emplace(std::string(kPluginClass));
    pluginClass->CallStatic("_init", logsEnabled);
}

int NotificationsAndroid::GetCurrNum() {
    const engine::AndroidJavaClass* plugin = Plugin();
    // Before Init the answer is 0, which a caller can't tell from a 0 given by the plugin.
    return plugin ? plugin->CallStatic<int>("_getCurrNum") : 0;
}

void NotificationsAndroid::CreateChannel(const NotificationChannel& channel) {
    const engine::AndroidJavaClass* plugin = Plugin();
    if (!plugin) return;
    engine::AndroidJavaObject data(kChannelDataClass);
    // The field names are plain strings looked up in the Java class at run time, so the compiler
    // catches no mismatch here or in SetNotification.
    data.Set("id", channel.id);
    data.Set("displayName", channel.displayName);
    data.Set("description", channel.description);
    data.Set("importance", static_cast<int>(channel.importance));
    data.Set("soundEnabled", channel.soundEnabled);
    data.Set("customSound", channel.customSoundName);
    data.Set("vibrating", channel.vibrationEnabled);
    plugin->CallStatic("_createChannel", data);
}

void NotificationsAndroid::SetNotification(const Notification& notification) {
    const engine::AndroidJavaClass* plugin = Plugin();
    if (!plugin) return;
    const NotificationChannel& channel = notification.channel;
    engine::AndroidJavaObject data(kNotificationDataClass);
    data.Set("id", notification.id);
    data.Set("millisToFire", GetMillisFromDate(notification.timeToFire));
    data.Set("millisToRepeat", notification.millisToRepeat);
    data.Set("status", notification.status);
    data.Set("title", notification.title);
    data.Set("content", notification.content);
    data.Set("iconName", notification.iconName);
    data.Set("channelId", channel.id);
    data.Set("clearPreviousNotifications", notification.clearPreviousNotifications);
    data.Set("vibration", channel.vibrationEnabled);
    // Sound needs both the channel's flag and an importance that allows it; CreateChannel sends
    // the flag alone, with the importance beside it.
    data.Set("soundEnabled", channel.soundEnabled && channel.DoesImportanceAllowSounds());
    data.Set("customSoundName", channel.customSoundName);
    plugin->CallStatic("_scheduleNotification", data);
}

void NotificationsAndroid::Remove(std::span<const int> ids) {
    for (const int id : ids) Remove(id);
}

void NotificationsAndroid::Remove(int id) {
    if (const engine::AndroidJavaClass* plugin = Plugin()) plugin->CallStatic("_clear", id, true);
}

void NotificationsAndroid::RemoveAll(bool clearExisting) {
    if (const engine::AndroidJavaClass* plugin = Plugin()) plugin->CallStatic("_clearAll", clearExisting);
}

engine::DateTime NotificationsAndroid::StartTime() {
    return engine::DateTime(engine::kUnixEpochTicks).AddMinutes(engine::WallClock::LocalOffsetMinutes());
}

std::int64_t NotificationsAndroid::GetMillisFromDate(const engine::DateTime& timeToFire) {
    constexpr std::int64_t kTicksPerMillisecond = 10'000;
    // A tick is 100 ns. At an offset of +120 minutes, StartTime is 02:00 on 1970-01-01; a fire
    // time of 03:00 that day is 36,000,000,000 ticks later, which gives 3,600,000 ms, or 01:00
    // UTC.
    return (timeToFire - StartTime()).Ticks() / kTicksPerMillisecond;
}

static const StaticReset kReset{"NotificationsAndroid", &NotificationsAndroid::ResetForTesting};

}  // namespace Vexmo::Notifications::Internal
