#include "game/services/policy_launcher.h"

#include "engine/app/application.h"
#include "game/services/privacy_policy_settings.h"

namespace Vexmo::Other::Info {

void PolicyLauncher::OpenPolicy() {
    engine::Application::OpenURL(PrivacyPolicySettings::Load().url);
}

}  // namespace Vexmo::Other::Info
