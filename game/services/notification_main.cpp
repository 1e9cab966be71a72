#include "game/services/notification_main.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

void NotificationMain::Load() {
    if (loaded) return;
    loaded = true;
    engine::DontDestroyOnLoad(engine::GameObject::Create("NotificationMain"));
}

static const StaticReset kReset{"NotificationMain", &NotificationMain::ResetForTesting};
