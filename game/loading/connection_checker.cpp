/*
 * Keeps one connectivity component for the game. Instance() makes it when the reference is empty,
 * and OnConstruct then prepares the receiver and the native listener.
 */
#include "game/loading/connection_checker.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/static_reset.h"

void ConnectionChecker::OnConstruct() {
    engine::DontDestroyOnLoad(gameObject());
    // Has to come before Register, which does nothing until the native class is bound.
    InitInternal();
    Register();
    onNetworkStateChangeEvent.Add(*this, &ConnectionChecker::NetworkStateChangeEvent);
}

ConnectionChecker& ConnectionChecker::Instance() {
    if (!instance)
        instance = engine::GameObject::Create("ConnectionChecker").AddComponent<ConnectionChecker>();
    return *instance;
}

void ConnectionChecker::NetworkStateChangeEvent(bool /*connected*/) {}

static const StaticReset kReset{"ConnectionChecker", &ConnectionChecker::ResetForTesting};
