/*
 * Holds the module's settings and the certificate password as process-wide state. Current loads
 * the settings resource on first use and keeps the result until SetCurrent replaces it or
 * ResetForTesting drops it. The password is stored apart from the settings: FromJson does not read
 * it, and it has to be given through SetCertificatePassword before a token is signed.
 */
#include "game/services/sheets/sheet_access_settings.h"

#include <optional>
#include <utility>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/core/resources.h"
#include "game/core/static_reset.h"

namespace Vexmo::GoogleDriveAccess {

namespace {

std::optional<SheetAccessSettings> current;
std::string certificatePassword;

[[nodiscard]] std::string Where(std::string_view key) {
    return std::string(SheetAccessSettings::kResourcePath) + ": \"" + std::string(key) + "\"";
}

void ReadText(const engine::Json& document, std::string_view key, std::string& into) {
    const auto found = document.find(key);
    // An absent key keeps the value already in place, but a JSON null is present and not a string,
    // so it throws.
    if (found == document.end()) return;
    if (!found->is_string()) throw engine::JsonError(Where(key) + " is not a text");
    into = found->get<std::string>();
}

void ReadSeconds(const engine::Json& document, std::string_view key, int& into) {
    const auto found = document.find(key);
    if (found == document.end()) return;
    if (!found->is_number_integer()) throw engine::JsonError(Where(key) + " is not a whole number");
    const auto seconds = found->get<long long>();
    // The range is checked on the wide value, before the cast to int could cut it down. A number
    // outside it only logs a warning and keeps the default, whereas a wrong type such as 3.5
    // throws.
    if (seconds < SheetAccessSettings::kMinTokenRequestTimeoutSeconds ||
        seconds > SheetAccessSettings::kMaxTokenRequestTimeoutSeconds) {
        engine::LogWarning(Where(key) + " = " + std::to_string(seconds) + " is outside " +
                           std::to_string(SheetAccessSettings::kMinTokenRequestTimeoutSeconds) + ".." +
                           std::to_string(SheetAccessSettings::kMaxTokenRequestTimeoutSeconds) +
                           "; the default is used");
        return;
    }
    into = static_cast<int>(seconds);
}

}  // namespace

static const StaticReset kReset{"SheetAccessSettings", &SheetAccessSettings::ResetForTesting};

const SheetAccessSettings& SheetAccessSettings::Current() {
    if (!current) {
        const auto resource = engine::Resources::LoadText(kResourcePath);
        // A missing resource gives the defaults. If FromJson throws, nothing is stored, and the
        // next call tries to load again.
        current = resource ? FromJson(resource->text) : SheetAccessSettings{};
    }
    // The reference points into the shared state: SetCurrent changes what it shows, and
    // ResetForTesting ends its life.
    return *current;
}

void SheetAccessSettings::SetCurrent(SheetAccessSettings settings) {
    current = std::move(settings);
}

SheetAccessSettings SheetAccessSettings::FromJson(std::string_view text) {
    const engine::Json document = engine::ParseJson(text);
    if (!document.is_object()) throw engine::JsonError(std::string(kResourcePath) + ": not a JSON object");
    // Reading starts from the defaults, so the document needs to name only the settings it
    // changes.
    SheetAccessSettings settings;
    ReadText(document, "serviceAccount", settings.serviceAccount);
    ReadText(document, "apiHost", settings.apiHost);
    ReadText(document, "certificatePath", settings.certificatePath);
    ReadText(document, "testSpreadsheetId", settings.testSpreadsheetId);
    ReadSeconds(document, "tokenRequestTimeoutSeconds", settings.tokenRequestTimeoutSeconds);
    return settings;
}

const std::string& SheetAccessSettings::CertificatePassword() noexcept {
    return certificatePassword;
}

void SheetAccessSettings::SetCertificatePassword(std::string password) {
    certificatePassword = std::move(password);
}

void SheetAccessSettings::ResetForTesting() {
    current.reset();
    certificatePassword.clear();
}

}  // namespace Vexmo::GoogleDriveAccess
