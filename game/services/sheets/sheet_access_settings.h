#pragma once
// The deployment's settings of the sheet-access module, read once from the
// content resource "sheet-access-settings" (JSON); every member is optional
// and keeps the default below when missing:
//
//   {"serviceAccount": "reader@project.example", "apiHost": "https://www.googleapis.com",
//    "certificatePath": "key", "testSpreadsheetId": "...", "tokenRequestTimeoutSeconds": 30}
//
// The service account's key is a secret: the pack ships neither the PKCS#12
// container (a binary resource at certificatePath, added by the deployment)
// nor its password, which is never read from the pack but handed over at run
// time (SetCertificatePassword), held in memory only and never logged.

#include <string>
#include <string_view>

namespace Vexmo::GoogleDriveAccess {

struct SheetAccessSettings {
    static constexpr std::string_view kResourcePath = "sheet-access-settings";
    static constexpr int kMinTokenRequestTimeoutSeconds = 1;
    static constexpr int kMaxTokenRequestTimeoutSeconds = 600;

    std::string serviceAccount;                          // the token's "iss"; empty until set up
    std::string apiHost = "https://www.googleapis.com";  // scope, token endpoint and drive
    std::string certificatePath = "key";                 // binary resource of the PKCS#12 container
    std::string testSpreadsheetId;                       // document of the default "testfile" sheet
    int tokenRequestTimeoutSeconds = 30;                 // real seconds a token POST may take

    // Read on first use; a resource that is missing gives the defaults. A
    // resource that is not such a JSON object throws engine::JsonError; a
    // time-out outside its range is logged and read as the default.
    [[nodiscard]] static const SheetAccessSettings& Current();
    static void SetCurrent(SheetAccessSettings settings);
    [[nodiscard]] static SheetAccessSettings FromJson(std::string_view text);

    // Empty until the deployment hands it over.
    [[nodiscard]] static const std::string& CertificatePassword() noexcept;
    static void SetCertificatePassword(std::string password);

    [[nodiscard]] std::string Scope() const { return apiHost + "/auth/drive.readonly"; }
    [[nodiscard]] std::string TokenUrl() const { return apiHost + "/oauth2/v3/token"; }
    [[nodiscard]] std::string FilesUrl() const { return apiHost + "/drive/v2/files"; }

    static void ResetForTesting();
};

}  // namespace Vexmo::GoogleDriveAccess
