#pragma once
// For the crypto module's own sources. OpenSSL 3 keeps DES, and the RC2 that older tools
// use inside PKCS#12 containers, in its legacy provider, which is not loaded by default.

namespace engine {

// Loads the legacy provider once per process, keeping the default provider as fallback,
// and stays loaded until exit. False, and false ever after, when the module cannot be
// found or started (a build without it, OPENSSL_MODULES pointing elsewhere). Thread-safe.
[[nodiscard]] bool LegacyProviderLoaded();

}  // namespace engine
