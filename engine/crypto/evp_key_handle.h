#pragma once
// Sole ownership of an OpenSSL key, for the key classes, without pulling OpenSSL's
// headers into theirs.

#include <memory>

struct evp_pkey_st;  // OpenSSL's EVP_PKEY

namespace engine {

struct EvpKeyDeleter {
    void operator()(evp_pkey_st* key) const noexcept;
};

using EvpKeyHandle = std::unique_ptr<evp_pkey_st, EvpKeyDeleter>;

}  // namespace engine
