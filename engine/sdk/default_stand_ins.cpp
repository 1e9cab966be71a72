#include "engine/sdk/default_stand_ins.h"

#include "engine/sdk/connectivity_plugin.h"
#include "engine/sdk/device_plugins.h"
#include "engine/sdk/display_stand_ins.h"
#include "engine/sdk/notification_plugin.h"

namespace engine {

void RegisterDefaultStandIns() {
    ConnectivityPlugin::RegisterStandIn();
    NotificationPlugin::RegisterStandIn();
    DevicePlugins::RegisterStandIns();
    DisplayStandIns::RegisterStandIns();
}

}  // namespace engine
