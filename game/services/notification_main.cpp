#include "game/services/notification_main.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

void NotificationMain::Load() {
    if (loaded) return;
    loaded = true;
    engine::DontDestroyOnLoad(engine::GameObject::Create("NotificationMain"));
}

void NotificationMain::CreateNotification(const engine::DateTime& fireDate, std::string_view title,
                                          std::string_view message, int id) {
    std::erase_if(requests, [id](const Request& request) { return request.id == id; });
    requests.push_back({fireDate, std::string(title), std::string(message), id});
}

static const StaticReset kReset{"NotificationMain", &NotificationMain::ResetForTesting};
