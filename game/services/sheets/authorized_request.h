#pragma once
// A GET that first waits until AuthManager holds a valid access token, asking
// for one when none is on the way, and then goes out with the bearer header.
// The token is read again when the GET is built: the expiry timer may have
// cleared it since the last check, and the request then fails instead.

#include <memory>
#include <string>

#include "game/services/sheets/request.h"

namespace Vexmo::GoogleDriveAccess {

class AuthorizedRequest final : public Request {
public:
    static constexpr float AuthCheckInterval = 2;  // real seconds between two checks of the token
    static constexpr float AuthTimeout = 10;       // the wait fails once its checks exceed this
    static constexpr std::string_view kTimedOutReason = "Timed out authing";
    static constexpr std::string_view kNoTokenReason = "No valid access token";

public:  // Request
    [[nodiscard]] std::unique_ptr<engine::WebRequest> GetWebRequest(const std::string& url) override;
    [[nodiscard]] engine::Routine GetRoutine(std::string url, TextCallback OnComplete, TextCallback OnFailure,
                                             ProgressCallback OnProgressChange) override;

public:  // steps
    // Ends when the token is valid; on a time-out reports it and stops the request.
    [[nodiscard]] engine::Routine WaitForAuth(TextCallback OnFailure);
    // The GET at once, without waiting for authorisation.
    void ContinueRequesting(std::string url, TextCallback OnComplete, TextCallback OnFailure,
                            ProgressCallback OnProgressChange);

private:
    bool isAuthorised = false;  // set by a wait that ends with a valid token
};

}  // namespace Vexmo::GoogleDriveAccess
