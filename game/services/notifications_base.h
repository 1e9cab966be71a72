#pragma once
// The component a game derives its notifications from (T is the deriving
// class). It declares the game's channels and hands channels and
// notifications to the back end of the platform it runs on.

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/services/notification_setter.h"

namespace Vexmo::Notifications::Internal {

template <class T>
class NotificationsBase : public engine::Component {
public:  // commands; InitInternal comes once before anything else
    void InitInternal(bool enableLogs) {
        notifSetter->Init(enableLogs);
        InitChannels();
        notifSetter->InitChannels(channels);
    }
    void SetNotification(const Notification& notification) { notifSetter->SetNotification(notification); }
    void Remove(std::span<const int> ids) { notifSetter->Remove(ids); }
    void RemoveAll(bool clearExisting) { notifSetter->RemoveAll(clearExisting); }
    void SetTileNotificationWP8(std::string_view id, const engine::DateTime& date) {
        notifSetter->SetTileNotificationWP8(id, date);
    }

public:  // queries
    [[nodiscard]] int GetCurrentStartNotifId() { return notifSetter->GetCurrentStartNotifId(); }
    // Formatted here from the number, whatever text the back end would give.
    [[nodiscard]] std::string GetCurrentStartNotifIdString() {
        return std::to_string(GetCurrentStartNotifId());
    }
    // The first channel whose id is exactly `id`.
    [[nodiscard]] std::optional<NotificationChannel> GetChannel(std::string_view id) const {
        const auto found = std::ranges::find(channels, id, &NotificationChannel::id);
        if (found == channels.end()) return std::nullopt;
        return *found;
    }
    [[nodiscard]] std::string GetTag() const { return "[" + gameObject().name() + "] "; }

protected:
    NotificationsBase() : notifSetter(MakeNotificationSetter()) {}
    // Fills `channels`.
    virtual void InitChannels() = 0;

    std::vector<NotificationChannel> channels;

private:
    std::unique_ptr<INotificationSetter> notifSetter;
};

}  // namespace Vexmo::Notifications::Internal
