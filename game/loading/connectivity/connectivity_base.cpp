/*
 * Carries network notices from the receiver object to the game and hands the online queries to a
 * back end. A notice goes from the receiver's static event through ForwardNotice to the static
 * event here, which all bases share. InitInternal must run before notices can arrive this way.
 */
#include "game/loading/connectivity/connectivity_base.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"
#include "game/loading/connectivity/connectivity_setter_android.h"
#include "game/loading/connectivity/network_state_receiver.h"

namespace Vexmo::Connectivity::Internal {

namespace {

const StaticReset kReset{"ConnectivityBase", &ConnectivityBase::ResetForTesting};

}  // namespace

ConnectivityBase::ConnectivityBase() : connectivity(std::make_unique<ConnectivitySetterAndroid>()) {}

void ConnectivityBase::OnPaused(bool paused) {
    if (paused) {
        Deregister();
    } else {
        Register();
    }
}

void ConnectivityBase::InitInternal() {
    // The search is for the component, so a receiver that is already there is reused and a second
    // base makes no duplicate.
    if (engine::FindObjectOfType<NetworkStateReceiver>() == nullptr) {
        engine::GameObject& receiver =
            engine::GameObject::Create(std::string(NetworkStateReceiver::kObjectName));
        engine::DontDestroyOnLoad(receiver);
        receiver.AddComponent<NetworkStateReceiver>();
    }
    // One forwarder for the module: each notice reaches the static event once,
    // however many bases have initialised.
    NetworkStateReceiver::onNetworkStateChangeEvent.Remove(&ConnectivityBase::ForwardNotice);
    NetworkStateReceiver::onNetworkStateChangeEvent.Add(&ConnectivityBase::ForwardNotice);
    // Comes last, so the receiver and the forwarder are in place before the native side starts.
    connectivity->Init();
}

void ConnectivityBase::OnNetworkStateChangeEvent(bool connected) {
    ForwardNotice(connected);
}

void ConnectivityBase::ForwardNotice(bool connected) {
    if (onNetworkStateChangeEvent) onNetworkStateChangeEvent.Fire(connected);
}

void ConnectivityBase::ResetForTesting() noexcept {
    onNetworkStateChangeEvent.Clear();
    // This also drops the forwarder, which the next InitInternal adds again.
    NetworkStateReceiver::onNetworkStateChangeEvent.Clear();
}

}  // namespace Vexmo::Connectivity::Internal
