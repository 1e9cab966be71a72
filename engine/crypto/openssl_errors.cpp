/*
 * Drains the calling thread's OpenSSL error queue into one line of text, oldest entry first, since
 * ERR_get_error removes each entry it returns.
 */
#include "engine/crypto/openssl_errors.h"

#include <openssl/err.h>

#include <array>

namespace engine {

std::string TakeOpenSslErrors(std::string_view what) {
    std::string text(what);
    const char* separator = ": ";
    while (const unsigned long code = ERR_get_error()) {
        std::array<char, 256> reason{};
        ERR_error_string_n(code, reason.data(), reason.size());
        text += separator;
        text += reason.data();
        separator = "; ";
    }
    return text;
}

}  // namespace engine
