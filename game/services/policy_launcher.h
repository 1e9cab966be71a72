#pragma once
// A control's action elsewhere in the game: opens the privacy policy, at the
// address of the policy settings, in the system browser.

#include "engine/core/component.h"

namespace Vexmo::Other::Info {

class PolicyLauncher final : public engine::Component {
public:  // commands
    void OpenPolicy();
};

}  // namespace Vexmo::Other::Info
