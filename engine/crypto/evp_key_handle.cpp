/*
 * Frees the held key through OpenSSL, whose headers are needed only here.
 */
#include "engine/crypto/evp_key_handle.h"

#include <openssl/evp.h>

namespace engine {

void EvpKeyDeleter::operator()(evp_pkey_st* key) const noexcept {
    EVP_PKEY_free(key);
}

}  // namespace engine
