/*
 * Registers OpenPolicy in the method table so that it can be called by name, and asks the policy
 * settings for the address at each call.
 */
#include "game/services/policy_launcher.h"

#include "engine/app/application.h"
#include "engine/core/method_table.h"
#include "game/services/privacy_policy_settings.h"

namespace Vexmo::Other::Info {

void PolicyLauncher::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("OpenPolicy", &PolicyLauncher::OpenPolicy);
}

void PolicyLauncher::OpenPolicy() {
    engine::Application::OpenURL(PrivacyPolicySettings::Load().url);
}

}  // namespace Vexmo::Other::Info
