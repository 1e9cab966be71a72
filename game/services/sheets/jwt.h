#pragma once
// The service account's JSON Web Token: a compact claim of issuer, scope,
// audience, expiry and issue time, signed with RS256 (RSASSA-PKCS1-v1_5 over
// SHA-256) by the private key of the deployment's PKCS#12 container.
//
// The container is opened again for every signature and nothing of it is
// kept. Without a container or its password the token cannot be signed: Get
// throws JWTSigningError with the reason, and no part of the key or password
// is ever put into a message.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/rsa_private_key.h"

namespace Vexmo::GoogleDriveAccess {

class JWTSigningError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JWT final {
public:
    static constexpr std::string_view Header = R"({"alg":"RS256","typ":"JWT"})";
    static constexpr std::int64_t DefaultExpirationSeconds = 3600;

    // The deployment's settings (SheetAccessSettings).
    [[nodiscard]] static std::string DefaultUser();
    [[nodiscard]] static std::string DefaultScope();
    [[nodiscard]] static std::string DefaultAud();
    [[nodiscard]] static std::string defaultCertPath();

public:  // construction
    JWT();
    JWT(std::string user, std::string scope, std::string aud, std::int64_t startSeconds,
        std::int64_t expireSeconds = DefaultExpirationSeconds);
    JWT& SetUser(std::string value);
    JWT& SetScope(std::string value);

public:  // the token
    // base64url(Header) "." base64url(claim) "." base64url(signature).
    [[nodiscard]] std::string Get() const;
    // {"iss":..,"scope":..,"aud":..,"exp":issue+lifetime,"iat":issue}, no blanks.
    [[nodiscard]] std::string GetClaimJson() const;
    [[nodiscard]] std::vector<std::uint8_t> GetSignature(std::string_view base64Header,
                                                         std::string_view base64Claim) const;
    // The container's bytes; throws JWTSigningError when the deployment has
    // none at defaultCertPath.
    [[nodiscard]] static std::vector<std::uint8_t> LoadCertificate();
    // Throws JWTSigningError when the container does not open with the password.
    [[nodiscard]] static engine::RsaPrivateKey GetKey(std::span<const std::uint8_t> certificate);

public:  // base64url: standard Base64 with "-" and "_" for "+" and "/", no "="
    [[nodiscard]] static std::string EncodeToBase64Url(std::string_view text);
    [[nodiscard]] static std::string EncodeToBase64Url(std::span<const std::uint8_t> bytes);
    // Restores the padding first; a text that is not such an encoding throws
    // std::invalid_argument.
    [[nodiscard]] static std::string DecodeFromBase64Url(std::string_view text);

    std::string user;
    std::string scope;
    std::string aud;
    std::int64_t issueSeconds = 0;  // since 1970-01-01T00:00:00Z
    std::int64_t expireSeconds = DefaultExpirationSeconds;
};

}  // namespace Vexmo::GoogleDriveAccess
