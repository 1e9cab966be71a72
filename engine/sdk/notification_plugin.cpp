/*
 * Keeps an in-process record of what the game asks of the Java notifications plugin.
 * RegisterStandIn empties the record, then registers the two data classes and the plugin class
 * with the Android bridge. The handlers turn the Java data objects they receive into plain structs
 * and store them in one shared state, and the query functions hand out copies of it. The game's
 * calls and the queries may come from different threads, so one mutex covers that state.
 */
#include "engine/sdk/notification_plugin.h"

#include <algorithm>
#include <mutex>

#include "engine/sdk/android_bridge.h"

namespace engine {
namespace {

struct PluginState {
    bool initialised = false;
    bool logsEnabled = false;
    int currentNumber = 0;
    std::vector<NotificationChannelRecord> channels;
    std::vector<ScheduledNotification> scheduled;
};

// Not recursive: nothing called while it is held may lock it again. The handlers that take a data
// object therefore convert it first and lock afterwards.
std::mutex mutex;
PluginState state;  // guarded by mutex

// The reference is to an instance that belongs to the Java object, so read it during the call and
// don't store it. A null object ends in a Java exception before the caller has touched the state.
const JavaInstance& DataOf(JavaArgs arguments) {
    const auto& object = std::get<AndroidJavaObject>(arguments[0]);
    if (object.IsNull())
        throw AndroidJavaException("java.lang.NullPointerException: notification data is null");
    return *object.Instance();
}

// The values go in by position, so they must follow the member order of NotificationChannelRecord.
// Two swapped strings would still compile.
NotificationChannelRecord ChannelFrom(const JavaInstance& data) {
    return {data.FieldAs<std::string>("id"),          data.FieldAs<std::string>("displayName"),
            data.FieldAs<std::string>("description"), data.FieldAs<int>("importance"),
            data.FieldAs<bool>("soundEnabled"),       data.FieldAs<std::string>("customSound"),
            data.FieldAs<bool>("vibrating")};
}

// Field names and types here must agree with those RegisterDataClasses declares. A field added to
// one belongs in the other and in ScheduledNotification.
ScheduledNotification NotificationFrom(const JavaInstance& data) {
    ScheduledNotification n;
    n.id = data.FieldAs<int>("id");
    n.millisToFire = data.FieldAs<std::int64_t>("millisToFire");
    n.millisToRepeat = data.FieldAs<std::int64_t>("millisToRepeat");
    n.status = data.FieldAs<std::string>("status");
    n.title = data.FieldAs<std::string>("title");
    n.content = data.FieldAs<std::string>("content");
    n.iconName = data.FieldAs<std::string>("iconName");
    n.channelId = data.FieldAs<std::string>("channelId");
    n.clearPreviousNotifications = data.FieldAs<bool>("clearPreviousNotifications");
    n.vibration = data.FieldAs<bool>("vibration");
    n.soundEnabled = data.FieldAs<bool>("soundEnabled");
    n.customSoundName = data.FieldAs<std::string>("customSoundName");
    return n;
}

void RegisterDataClasses() {
    // Typed as std::string so that these fields start out as the type FieldAs<std::string> reads
    // back.
    const std::string text;
    JavaStandIn channel;
    channel.Field("id", text).Field("displayName", text).Field("description", text).Field("importance", 0);
    channel.Field("soundEnabled", false).Field("customSound", text).Field("vibrating", false);
    AndroidBridge::Register(std::string(NotificationPlugin::kChannelDataClass), std::move(channel));

    JavaStandIn data;
    // The explicit std::int64_t makes both times 64-bit fields, as NotificationFrom reads them; a
    // plain 0 declares an int, as it does for "id".
    data.Field("id", 0).Field("millisToFire", std::int64_t{0}).Field("millisToRepeat", std::int64_t{0});
    data.Field("status", text).Field("title", text).Field("content", text).Field("iconName", text);
    data.Field("channelId", text).Field("clearPreviousNotifications", false).Field("vibration", false);
    data.Field("soundEnabled", false).Field("customSoundName", text);
    AndroidBridge::Register(std::string(NotificationPlugin::kNotificationDataClass), std::move(data));
}

}  // namespace

bool NotificationPlugin::IsInitialised() {
    std::lock_guard lock(mutex);
    return state.initialised;
}

bool NotificationPlugin::LogsEnabled() {
    std::lock_guard lock(mutex);
    return state.logsEnabled;
}

std::vector<NotificationChannelRecord> NotificationPlugin::Channels() {
    std::lock_guard lock(mutex);
    return state.channels;
}

std::vector<ScheduledNotification> NotificationPlugin::Scheduled() {
    std::lock_guard lock(mutex);
    return state.scheduled;
}

// RegisterStandIn puts the number back to 0, so set it after registering.
void NotificationPlugin::SetCurrentNumber(int number) {
    std::lock_guard lock(mutex);
    state.currentNumber = number;
}

void NotificationPlugin::RegisterStandIn() {
    {
        std::lock_guard lock(mutex);
        // The block releases the mutex before the bridge is called below.
        state = {};
    }
    RegisterDataClasses();
    using T = JavaType;
    JavaStandIn plugin;
    plugin.StaticMethod("_init", {T::Boolean}, T::Void, [](JavaArgs arguments) -> JavaValue {
        std::lock_guard lock(mutex);
        state.initialised = true;
        state.logsEnabled = std::get<bool>(arguments[0]);
        return {};
    });
    plugin.StaticMethod("_getCurrNum", {}, T::Int, [](JavaArgs) -> JavaValue {
        std::lock_guard lock(mutex);
        return state.currentNumber;
    });
    plugin.StaticMethod("_createChannel", {T::Object}, T::Void, [](JavaArgs arguments) -> JavaValue {
        NotificationChannelRecord channel = ChannelFrom(DataOf(arguments));
        std::lock_guard lock(mutex);
        // Erasing before adding keeps one channel per id and moves a repeated one to the end:
        // creating a, b and a again leaves b, a.
        std::erase_if(state.channels, [&](const auto& c) { return c.id == channel.id; });
        state.channels.push_back(std::move(channel));
        return {};
    });
    plugin.StaticMethod("_scheduleNotification", {T::Object}, T::Void, [](JavaArgs arguments) -> JavaValue {
        ScheduledNotification notification = NotificationFrom(DataOf(arguments));
        std::lock_guard lock(mutex);
        // One entry per id here too: scheduling 1, 2 and 1 again leaves 2 and then the new 1.
        std::erase_if(state.scheduled, [&](const auto& n) { return n.id == notification.id; });
        state.scheduled.push_back(std::move(notification));
        return {};
    });
    plugin.StaticMethod("_clear", {T::Int, T::Boolean}, T::Void, [](JavaArgs arguments) -> JavaValue {
        const int id = std::get<int>(arguments[0]);
        std::lock_guard lock(mutex);
        // An id that is not scheduled leaves the list as it is.
        std::erase_if(state.scheduled, [id](const auto& n) { return n.id == id; });
        return {};
    });
    plugin.StaticMethod("_clearAll", {T::Boolean}, T::Void, [](JavaArgs) -> JavaValue {
        std::lock_guard lock(mutex);
        // Channels and the initialised flag stay.
        state.scheduled.clear();
        return {};
    });
    AndroidBridge::Register(std::string(kClassName), std::move(plugin));
}

}  // namespace engine
