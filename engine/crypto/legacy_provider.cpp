#include "engine/crypto/legacy_provider.h"

#include <openssl/err.h>
#include <openssl/provider.h>

namespace engine {
namespace {

// Unloaded at exit so that OpenSSL's own clean-up, which runs after (it registered itself
// during the load, before this object was complete), finds the provider free and releases
// it; a reference kept to the end would leak it.
class LegacyProvider {
public:
    // retain_fallbacks = 1: loading one provider by hand must not switch off the automatic
    // loading of the default one, which holds everything else.
    LegacyProvider() noexcept : provider(OSSL_PROVIDER_try_load(nullptr, "legacy", 1)) {
        if (provider == nullptr) ERR_clear_error();
    }
    ~LegacyProvider() {
        if (provider != nullptr) OSSL_PROVIDER_unload(provider);
    }
    LegacyProvider(const LegacyProvider&) = delete;
    LegacyProvider& operator=(const LegacyProvider&) = delete;

    [[nodiscard]] bool IsLoaded() const noexcept { return provider != nullptr; }

private:
    OSSL_PROVIDER* provider;
};

}  // namespace

bool LegacyProviderLoaded() {
    static const LegacyProvider legacy;
    return legacy.IsLoaded();
}

}  // namespace engine
