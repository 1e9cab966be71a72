/*
 * Schedules local reminders for the time the player is away. Load creates the component, whose
 * first frame publishes Instance, clears old reminders and reads the allowed hours. From then on a
 * pause or quit calls Set to schedule two reminders, and a resume clears them again. The
 * CreateNotification overloads and the repeating variant all go through Schedule, which refuses
 * times outside the allowed hours or too close to now.
 */
#include "game/services/notification_main.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/data/string_manager.h"
#include "game/data/tuning_value.h"

namespace {
const TuningInt kNotifRestrictedHourMin{"NotifRestrictedHourMin", 8, {0, 24}};   // first allowed hour
const TuningInt kNotifRestrictedHourMax{"NotifRestrictedHourMax", 22, {0, 24}};  // first hour after them
const TuningInt kExtraCashNotifHour{"ExtraCashNotifHour", 18, {0, 23}};          // hour of day
constexpr double kMinimumLeadMinutes = 6;

// Day 8 at 18:00 gives 818; hours stay below 100, so they never run into the day's digits.
[[nodiscard]] int SlotOf(const engine::DateTime& date) noexcept {
    return date.Day() * 100 + date.Hour();
}

// "2026-01-08 18:00", whatever the device's date format.
[[nodiscard]] std::string MinuteText(const engine::DateTime& date) {
    // The text takes 16 characters and the terminator for a four-digit year, well within the
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.Year(), date.Month(), date.Day(),
                  date.Hour(), date.Minute());
    return text;
}
}  // namespace

using Vexmo::Notifications::Notification;
using Vexmo::Notifications::Internal::NotificationChannel;

void NotificationMain::Load() {
    engine::GameObject::Create("Notification").AddComponent<NotificationMain>();
}

void NotificationMain::OnFirstFrame() {
    Instance = *this;
    engine::DontDestroyOnLoad(gameObject());
    InitInternal(false);
    ClearAll();
    restrictedHourMin = kNotifRestrictedHourMin.Get();
    restrictedHourMax = kNotifRestrictedHourMax.Get();
    // Set last, so a pause or quit arriving before the set-up is done schedules and clears
    // nothing.
    initialized = true;
}

void NotificationMain::OnPaused(bool paused) {
    if (!initialized) return;
    if (paused) {
        Set();
    } else {
        ClearAll();
    }
}

void NotificationMain::OnQuit() {
    if (initialized) Set();
}

// Schedule looks this channel up by defaultChannelId and refuses every reminder when it is not
// found.
void NotificationMain::InitChannels() {
    NotificationChannel channel{std::string(defaultChannelId)};
    channel.displayName = "Basic notifications";
    channel.description = "All of the notifications";
    channel.importance = NotificationChannel::ChannelImportance::Default;
    channel.vibrationEnabled = true;
    channel.soundEnabled = true;
    channels.push_back(std::move(channel));
}

void NotificationMain::Set() {
    NotificationMain* main = Instance.Get();
    if (!main) return;
    // Counting from today's date and not from the current time keeps the hour fixed: a pause on
    // the 1st at 09:41 gives the 8th and the 15th at 18:00. The tuned hour must lie inside the
    // allowed hours, or Schedule drops both reminders; 23 with a window of 8 to 22 would do that.
    const engine::DateTime today = engine::DateTime::Today();
    const int hour = kExtraCashNotifHour.Get();
    const std::string title = StringManager::Get("notificationTitle_extra_cash");
    const std::string message = StringManager::Get("notificationDesc_extra_cash");
    main->CreateNotification(today.AddDays(7).AddHours(hour), title, message, kExtraCashWeekId);
    main->CreateNotification(today.AddDays(14).AddHours(hour), title, message, kExtraCashTwoWeeksId);
}

void NotificationMain::CreateNotification(const engine::DateTime& fireTime, std::string_view title,
                                          std::string_view message, int id) {
    (void)Schedule(fireTime, title, message, id, 0);
}

void NotificationMain::CreateNotification(const engine::DateTime& fireTime, std::string_view title,
                                          std::string_view message) {
    // The running id is used up only by a reminder that was scheduled; after a refusal the next
    // one gets the same id.
    if (Schedule(fireTime, title, message, currentNotifId, 0)) ++currentNotifId;
}

void NotificationMain::CreateRepeatingNotification(const engine::DateTime& fireTime, std::string_view title,
                                                   std::string_view message, int id) {
    (void)Schedule(fireTime, title, message, id, kRepeatWeekMillis);
}

void NotificationMain::ClearAll() {
    RemoveAll(true);
    engine::Log(GetTag() + "every reminder cleared");
}

bool NotificationMain::Schedule(const engine::DateTime& fireTime, std::string_view title,
                                std::string_view message, int id, std::int64_t millisToRepeat) {
    if (IsRestrictedHours(fireTime)) return false;
    // At exactly 12:00 a reminder for 12:05 is refused and one for 12:06 passes. Past times fail
    // here too.
    if (fireTime < engine::DateTime::Now().AddMinutes(kMinimumLeadMinutes)) return false;
    HoursNotif.push_back(SlotOf(fireTime));
    const std::optional<NotificationChannel> channel = GetChannel(defaultChannelId);
    if (!channel) return false;
    // The id, not the title or time, is what the caller chooses to tell reminders apart.
    Notification notification(id, *channel);
    notification.status = title;
    notification.title = title;
    notification.content = message;
    notification.timeToFire = fireTime;
    notification.millisToRepeat = millisToRepeat;
    SetNotification(notification);
    engine::Log(GetTag() + "reminder " + std::to_string(id) + " scheduled for " + MinuteText(fireTime) +
                ": \"" + std::string(title) + "\"");
    return true;
}

bool NotificationMain::IsRestrictedHours(const engine::DateTime& date) noexcept {
    // With 8 and 22, 08:00 and 21:59 are allowed, 07:59 and 22:00 are not. The window cannot span
    // midnight: a minimum at or above the maximum restricts every hour.
    return date.Hour() >= restrictedHourMax || date.Hour() < restrictedHourMin;
}

bool NotificationMain::HoursIsEmpty(int slot) noexcept {
    return std::ranges::find(HoursNotif, slot) == HoursNotif.end();
}

engine::DateTime NotificationMain::NearestDay(engine::DayOfWeek day, int hour) {
    const engine::DateTime today = engine::DateTime::Today();
    // Adding 7 keeps the remainder from going negative: a weekday numbered two below today's gives
    // (-2 + 7) % 7 = 5 days ahead. Today's own weekday gives 0, so the result can be an hour
    // already past, which Schedule refuses.
    const int daysAhead = (static_cast<int>(day) - static_cast<int>(today.DayOfWeek()) + 7) % 7;
    return today.AddDays(daysAhead).AddHours(hour);
}

void NotificationMain::ResetForTesting() noexcept {
    HoursNotif.clear();
    Instance = {};
    // The same 8 and 22 as the tuning defaults at the top; change them together.
    restrictedHourMin = 8;
    restrictedHourMax = 22;
}

static const StaticReset kReset{"NotificationMain", &NotificationMain::ResetForTesting};
