#pragma once
// The privacy-policy window's close event (with whether the policy was
// accepted), which the start-up loader listens to. The window itself comes
// with the player services.

#include "game/core/event_delegate.h"

namespace Vexmo::Other::Info {

class PrivacyPolicy final {
public:
    static constexpr const char* kAcceptedKey = "quillomar";  // stored acceptance
    static inline EventExtensions::EventDelegate<bool> onClosed;
    PrivacyPolicy() = delete;
};

}  // namespace Vexmo::Other::Info
