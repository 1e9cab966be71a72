#pragma once
// The program's settings for the SDK stand-ins, and the reset for tests. By
// default every service behaves as on a device without a network: adverts
// never fill, sign-in fails, the store does not initialise, the offer wall
// does not connect. The connectivity plugin follows
// Application::internetReachability, whose default is also offline.

namespace engine {

struct SdkSettings {
    bool adsFill = false;            // loads fill (AdFill::Always) instead of failing with "Network Error"
    bool signInSucceeds = false;     // silent and interactive sign-in succeed in the next frame
    bool storeAvailable = false;     // the store initialises (products from its catalogue)
    bool offerWallConnects = false;  // Connect succeeds and every placement has content

    // Everything on, as a device with a network and every service reachable.
    [[nodiscard]] static SdkSettings Online() noexcept { return {true, true, true, true}; }
};

class Sdk final {
public:
    // Sets each stand-in's script from the settings; main thread, at start-up.
    static void Configure(const SdkSettings& settings);
    // Every stand-in back to its defaults and empty records: the bridge's
    // stand-ins, native messages, the pump's queue, ads (after its thread ran
    // what it had), offer wall, games services, store, gamepad, disk space.
    // Installs the pump into the current engine, if one runs.
    static void ResetForTesting();

    Sdk() = delete;
};

}  // namespace engine
