/*
 * Reaches the controller through the SWRVEManager holder, making the holder first when there is
 * none; Instance gives null if that yields no controller.
 */
#include "game/services/swrve_events_controller.h"

#include "game/core/static_reset.h"
#include "game/services/swrve_manager.h"

SwrveEventsController* SwrveEventsController::Instance() {
    if (!instance) Create();
    return instance.Get();
}

void SwrveEventsController::Create() {
    if (!SWRVEManager::instance) (void)SWRVEManager::CreateFromResource();
    if (SWRVEManager* host = SWRVEManager::instance.Get()) instance = host->swrveEventsController;
}

static const StaticReset kReset{"SwrveEventsController", &SwrveEventsController::ResetForTesting};
