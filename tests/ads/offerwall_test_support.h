#pragma once
// What the offer-wall tests put back before and after each test: the manager,
// the balance path's top-bar seam, every SDK stand-in and the platform (an
// Android phone again).

#include "engine/app/application.h"
#include "engine/sdk/sdk.h"
#include "game/ads/offerwall_manager.h"
#include "game/economy/shop_controller.h"

namespace offerwall_testing {

inline void ResetOfferwallStatics() {
    OfferwallManager::ResetForTesting();
    ShopController::ResetForTesting();
    engine::Sdk::ResetForTesting();
    engine::Application::ResetForTesting();
}

}  // namespace offerwall_testing
