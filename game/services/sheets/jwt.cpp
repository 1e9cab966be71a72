/*
 * Builds and signs the service account's token. Get encodes the header and the claim, has
 * GetSignature sign the two encoded parts, and joins all three with dots. GetSignature loads the
 * key container and opens it on each call, so the certificate path and password in force at
 * signing time count, while the default user, scope and audience are taken from the settings at
 * construction.
 */
#include "game/services/sheets/jwt.h"

#include <algorithm>
#include <utility>

#include "engine/base/base64.h"
#include "engine/base/json_fields.h"
#include "engine/core/resources.h"
#include "game/services/sheets/sheet_access_settings.h"

namespace Vexmo::GoogleDriveAccess {

std::string JWT::DefaultUser() {
    return SheetAccessSettings::Current().serviceAccount;
}

std::string JWT::DefaultScope() {
    return SheetAccessSettings::Current().Scope();
}

std::string JWT::DefaultAud() {
    return SheetAccessSettings::Current().TokenUrl();
}

std::string JWT::defaultCertPath() {
    return SheetAccessSettings::Current().certificatePath;
}

// The issue time starts at 0, which puts the expiry at 3600 seconds after the epoch; set
// issueSeconds to the current time before calling Get.
JWT::JWT() : JWT(DefaultUser(), DefaultScope(), DefaultAud(), 0) {}

JWT::JWT(std::string user, std::string scope, std::string aud, std::int64_t startSeconds,
         std::int64_t expireSeconds)
    : user(std::move(user)),
      scope(std::move(scope)),
      aud(std::move(aud)),
      issueSeconds(startSeconds),
      expireSeconds(expireSeconds) {}

JWT& JWT::SetUser(std::string value) {
    user = std::move(value);
    return *this;
}

JWT& JWT::SetScope(std::string value) {
    scope = std::move(value);
    return *this;
}

std::string JWT::Get() const {
    const std::string base64Header = EncodeToBase64Url(Header);
    const std::string base64Claim = EncodeToBase64Url(GetClaimJson());
    return base64Header + "." + base64Claim + "." +
           EncodeToBase64Url(GetSignature(base64Header, base64Claim));
}

std::string JWT::GetClaimJson() const {
    engine::Json claim = engine::Json::object();
    claim["iss"] = user;
    claim["scope"] = scope;
    claim["aud"] = aud;
    // The expiry is a point in time, not a duration: an issue time of 1000 with a lifetime of 3600
    // gives 4600.
    claim["exp"] = issueSeconds + expireSeconds;
    claim["iat"] = issueSeconds;
    return claim.dump();
}

std::vector<std::uint8_t> JWT::GetSignature(std::string_view base64Header,
                                            std::string_view base64Claim) const {
    const std::vector<std::uint8_t> certificate = LoadCertificate();
    const engine::RsaPrivateKey key = GetKey(certificate);
    std::string signingInput;
    signingInput.reserve(base64Header.size() + 1 + base64Claim.size());
    // The signature covers the encoded texts with the dot between them, exactly as Get sends them;
    // signing the raw JSON would not match the token.
    signingInput.append(base64Header).append(".").append(base64Claim);
    return key.SignSha256(signingInput);
}

std::vector<std::uint8_t> JWT::LoadCertificate() {
    const std::string path = defaultCertPath();
    // An empty path skips the lookup, and an empty resource counts as a missing one, so the caller
    // never gets zero bytes.
    auto bytes = path.empty() ? std::nullopt : engine::Resources::LoadBytes(path);
    if (!bytes || bytes->empty())
        throw JWTSigningError("Cannot sign: no service-account key at \"" + path + "\"");
    // The move takes the buffer out of the optional; returning *bytes plainly would copy it.
    return std::move(*bytes);
}

engine::RsaPrivateKey JWT::GetKey(std::span<const std::uint8_t> certificate) {
    auto opened = engine::RsaPrivateKey::FromPkcs12(certificate, SheetAccessSettings::CertificatePassword());
    if (!opened) throw JWTSigningError("Cannot sign: " + opened.Error());
    return std::move(opened).Value();
}

std::string JWT::EncodeToBase64Url(std::string_view text) {
    return EncodeToBase64Url(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string JWT::EncodeToBase64Url(std::span<const std::uint8_t> bytes) {
    std::string text = engine::ToBase64(bytes);
    // The single byte 0xFF encodes as "/w==" and leaves here as "_w".
    std::erase(text, '=');
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

std::string JWT::DecodeFromBase64Url(std::string_view text) {
    std::string standard(text);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    // Brings the length up to a multiple of 4: "_w" has 2 characters and gets 2 "=", while a
    // length already divisible by 4 gets none.
    standard.append((4 - standard.size() % 4) % 4, '=');
    const auto bytes = engine::FromBase64(standard);
    if (!bytes) throw std::invalid_argument("Not a base64url text");
    return {bytes->begin(), bytes->end()};
}

}  // namespace Vexmo::GoogleDriveAccess
