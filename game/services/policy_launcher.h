#pragma once
// A control's action elsewhere in the game: opens the privacy policy, at the
// address of the policy settings, in the system browser. Called by name:
// "OpenPolicy", by the options popup's privacy-policy button.

#include "engine/core/component.h"

namespace Vexmo::Other::Info {

class PolicyLauncher final : public engine::Component {
public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void OpenPolicy();
};

}  // namespace Vexmo::Other::Info
