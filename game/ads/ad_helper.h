#pragma once
// The ads library's shared advert settings, as far as the parameters, the
// utilities and the configuration download use them.

#include "game/ads/ad_parameters.h"

class AdHelper final {
public:
    enum class MediationSource { heyzap = 0, adMob = 1 };

    static inline bool testModeEnabled = false;                           // NOLINT: test adverts requested
    static inline MediationSource MediationSrc = MediationSource::adMob;  // NOLINT

    // The connectivity test of the current parameters; without one, not connected.
    [[nodiscard]] static bool IsConnected() {
        return AdParameters::current.isConnected && AdParameters::current.isConnected();
    }

    static void ResetForTesting() noexcept {
        testModeEnabled = false;
        MediationSrc = MediationSource::adMob;
    }

    AdHelper() = delete;
};
