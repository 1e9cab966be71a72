#pragma once
// The object the native plugin talks back to: it is named
// "NetworkStateReceiver" so that the notice "NetworkStateChange" finds it.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/event_delegate.h"

namespace Vexmo::Connectivity::Internal {

class NetworkStateReceiver final : public engine::Component {
public:  // called by name from native code
    // "1" is connected; any other text is not.
    void NetworkStateChange(const std::string& text);
    void DeclareMethods(engine::MethodTable& table) const override;

    static constexpr std::string_view kObjectName = "NetworkStateReceiver";
    static inline EventExtensions::EventDelegate<bool> onNetworkStateChangeEvent;
};

}  // namespace Vexmo::Connectivity::Internal
