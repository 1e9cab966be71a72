#pragma once
// A throw-away RSA key pair for the sheet-access tests and benchmarks, made
// at run time (never a real service account's): its private half in a
// PKCS#12 container, its public half as PEM.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sheets_testing {

inline constexpr const char* kKeyPassword = "throwaway-test-password";

// One RSA key pair per test program: making a 2048-bit key takes a while.
class ThrowawayKey final {
public:
    static const ThrowawayKey& Get() {
        static const ThrowawayKey key;
        return key;
    }
    // A PKCS#12 container holding only the private key.
    [[nodiscard]] std::vector<std::uint8_t> Pkcs12(const char* password) const {
        PKCS12* container = PKCS12_create(password, "throwaway", key.get(), nullptr, nullptr, 0, 0, 0, 0, 0);
        if (container == nullptr) throw std::runtime_error("PKCS12_create failed");
        unsigned char* der = nullptr;
        const int length = i2d_PKCS12(container, &der);
        PKCS12_free(container);
        if (length <= 0) throw std::runtime_error("i2d_PKCS12 failed");
        std::vector<std::uint8_t> bytes(der, der + length);
        OPENSSL_free(der);
        return bytes;
    }
    [[nodiscard]] const std::string& PublicPem() const noexcept { return publicPem; }

private:
    ThrowawayKey() : key(EVP_RSA_gen(2048), &EVP_PKEY_free) {
        if (!key) throw std::runtime_error("EVP_RSA_gen failed");
        BIO* sink = BIO_new(BIO_s_mem());
        if (sink == nullptr || PEM_write_bio_PUBKEY(sink, key.get()) != 1)
            throw std::runtime_error("PEM_write_bio_PUBKEY failed");
        char* data = nullptr;
        const long length = BIO_get_mem_data(sink, &data);
        publicPem.assign(data, static_cast<std::size_t>(length));
        BIO_free(sink);
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
    std::string publicPem;
};

// Puts the container where the module looks for its key.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sheets_testing
