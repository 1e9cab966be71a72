#pragma once
// The platform back ends of the notifications module behind one interface:
// Android forwards to the native plugin, iOS and every other platform do nothing.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "game/services/notification_channel.h"

namespace Vexmo::Notifications::Internal {

class INotificationSetter {
public:
    virtual ~INotificationSetter() = default;
    virtual void Init(bool logsEnabled) = 0;
    [[nodiscard]] virtual int GetCurrentStartNotifId() = 0;
    [[nodiscard]] virtual std::string GetCurrentStartNotifIdString() = 0;
    virtual void InitChannels(const std::vector<NotificationChannel>& channels) = 0;
    virtual void SetNotification(const Notification& notification) = 0;
    virtual void Remove(std::span<const int> ids) = 0;
    virtual void RemoveAll(bool clearExisting) = 0;
    virtual void SetTileNotificationWP8(std::string_view id, const engine::DateTime& date) = 0;
};

class NotificationSetterAndroid final : public INotificationSetter {
public:
    void Init(bool logsEnabled) override;
    [[nodiscard]] int GetCurrentStartNotifId() override;
    [[nodiscard]] std::string GetCurrentStartNotifIdString() override;
    void InitChannels(const std::vector<NotificationChannel>& channels) override;
    void SetNotification(const Notification& notification) override;
    void Remove(std::span<const int> ids) override;
    void RemoveAll(bool clearExisting) override;
    void SetTileNotificationWP8(std::string_view, const engine::DateTime&) override {}
};

// Silent back end of a platform without a plugin; only the start id differs.
template <int kStartId, const char* kStartIdText>
class NotificationSetterSilent final : public INotificationSetter {
public:
    void Init(bool) override {}
    [[nodiscard]] int GetCurrentStartNotifId() override { return kStartId; }
    [[nodiscard]] std::string GetCurrentStartNotifIdString() override { return kStartIdText; }
    void InitChannels(const std::vector<NotificationChannel>&) override {}
    void SetNotification(const Notification&) override {}
    void Remove(std::span<const int>) override {}
    void RemoveAll(bool) override {}
    void SetTileNotificationWP8(std::string_view, const engine::DateTime&) override {}
};

inline constexpr char kIosStartIdText[] = "";
inline constexpr char kNullStartIdText[] = "0";
using NotificationSetterIos = NotificationSetterSilent<-1, kIosStartIdText>;
using NotificationSetterNull = NotificationSetterSilent<0, kNullStartIdText>;

// The back end of the platform the application runs on.
[[nodiscard]] std::unique_ptr<INotificationSetter> MakeNotificationSetter();

}  // namespace Vexmo::Notifications::Internal
