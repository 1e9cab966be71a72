#include "game/player/weapon/event_receiver.h"

#include "engine/base/log.h"
#include "game/mission/game_controller.h"
#include "game/player/weapon.h"

void EventReceiver::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("ShowShootEfect", &EventReceiver::ShowShootEfect);
    table.Add("ReceiverKillPlayer", &EventReceiver::ReceiverKillPlayer);
    table.Add("ShootMoment", &EventReceiver::ShootMoment);
    table.Add("ResetHitEvent", &EventReceiver::ResetHitEvent);
}

void EventReceiver::ShowShootEfect(float f) {
    if (Weapon* weapon = controller.Get()) weapon->ShowShootEfect(f);
}

void EventReceiver::ReceiverKillPlayer() {
    // A gun clip that ends the mission is rare and easy to author by mistake; say so.
    engine::Log("[EventReceiver] the gun's animation ends the mission as lost");
    GameController::TryGoToPostGame(false, 0);
}
