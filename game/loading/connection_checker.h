#pragma once
// The game's online test: one connectivity component for the whole run, made
// with its receiver object and the native binding on first use.

#include "engine/core/ref.h"
#include "game/loading/connectivity/connectivity_base.h"

class ConnectionChecker final : public Vexmo::Connectivity::Internal::ConnectivityBase {
public:  // engine callbacks
    // Survives scene loads, initialises, registers the native listener and
    // listens to the change event.
    void OnConstruct() override;

public:  // the instance
    // Made as the object "ConnectionChecker" when there is none.
    [[nodiscard]] static ConnectionChecker& Instance();
    [[nodiscard]] static bool IsInternet() { return Instance().IsConnected(); }

    static void ResetForTesting() noexcept { instance.Reset(); }
    static inline engine::Ref<ConnectionChecker> instance;

private:
    void NetworkStateChangeEvent(bool connected);
};
