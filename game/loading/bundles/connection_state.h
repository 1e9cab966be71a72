/*
 * Turns the engine's reachability setting into yes-or-no answers, read afresh on each call with
 * nothing stored, so two calls in a row may differ. A carrier connection satisfies both
 * IsInternetAvailable and IsInternetViaCarrier.
 */
#pragma once
// The bundle module's reachability queries, from the engine's setting.

#include "engine/app/application.h"

namespace Vexmo::AssetBundles {

class ConnectionState final {
public:
    [[nodiscard]] static engine::NetworkReachability Reachability() noexcept {
        return engine::Application::internetReachability();
    }
    [[nodiscard]] static bool IsInternetAvailable() noexcept {
        return Reachability() != engine::NetworkReachability::NotReachable;
    }
    [[nodiscard]] static bool IsInternetViaCarrier() noexcept {
        return Reachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    static void EnsureCreated() noexcept {}

    ConnectionState() = delete;
};

}  // namespace Vexmo::AssetBundles
