#include "engine/sdk/sdk.h"

#include "engine/sdk/android_bridge.h"
#include "engine/sdk/disk_space.h"
#include "engine/sdk/dorvik_pad.h"
#include "engine/sdk/games_services.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/native_messages.h"
#include "engine/sdk/offer_wall.h"
#include "engine/sdk/sdk_pump.h"
#include "engine/sdk/store.h"

namespace engine {

void Sdk::Configure(const SdkSettings& settings) {
    SdkPump::Install();
    MobileAds::SetFill(settings.adsFill ? AdFill::Always() : AdFill::Offline());
    GamesServices::SetSilentSignIn({settings.signInSucceeds, Delivery::NextFrame()});
    GamesServices::SetInteractiveSignIn({settings.signInSucceeds, Delivery::NextFrame()});
    Store::SetInitialization(settings.storeAvailable
                                 ? std::nullopt
                                 : std::optional(InitializationFailureReason::PurchasingUnavailable));
    OfferWall::SetConnect(settings.offerWallConnects);
    OfferWall::SetContent(settings.offerWallConnects);
}

void Sdk::ResetForTesting() {
    // Answers still queued belong to the test that ends; drop them before the
    // states they would touch are reset.
    SdkPump::Clear();
    MobileAds::ResetForTesting();
    SdkPump::Clear();  // the ads thread may have posted while it drained
    AndroidBridge::ResetForTesting();
    NativeMessages::ResetForTesting();
    OfferWall::ResetForTesting();
    GamesServices::ResetForTesting();
    Store::ResetForTesting();
    DorvikPad::ResetForTesting();
    DiskSpace::ResetForTesting();
    SdkPump::Install();
}

}  // namespace engine
