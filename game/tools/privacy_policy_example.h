#pragma once
// The privacy-policy module's sample: it listens for the window closing and
// keeps a routine waiting until it has.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vexmo::Other::Info {

class PrivacyPolicyExample final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;
    void OnRemoved() override;

public:  // the window's notice
    void OnClose(bool accepted);

public:  // state
    // The window has closed.
    bool brik = false;

private:
    engine::Routine WaitForClose();
};

}  // namespace Vexmo::Other::Info
