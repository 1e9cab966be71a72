/*
 * Sends GET requests with a bearer token and holds them back until there is one. GetRoutine lets a
 * frame pass, then makes WaitForAuth the request's routine; when that ends with a token,
 * ContinueRequesting runs the base's GET routine in its place. GetWebRequest checks the token
 * again, since it may have ended in the meantime.
 */
#include "game/services/sheets/authorized_request.h"

#include <utility>

#include "game/services/sheets/auth_manager.h"

namespace Vexmo::GoogleDriveAccess {

std::unique_ptr<engine::WebRequest> AuthorizedRequest::GetWebRequest(const std::string& url) {
    AuthManager* auth = AuthManager::Instance();
    if (auth == nullptr || !auth->IsTokenValid()) {
        requestError = std::string(kNoTokenReason);
        return nullptr;
    }
    std::unique_ptr<engine::WebRequest> request = Request::GetWebRequest(url);
    request->SetRequestHeader("Authorization", "Bearer " + auth->AccessToken()->Token);
    return request;
}

engine::Routine AuthorizedRequest::GetRoutine(std::string url, TextCallback OnComplete,
                                              TextCallback OnFailure, ProgressCallback OnProgressChange) {
    co_await engine::NextFrame{};
    isAuthorised = false;
    // The wait becomes the request's routine; once it ends with a token, its
    // finish action starts the GET in its place.
    TextCallback onWaitFailure = OnFailure;
    // The failure callback is needed by both the wait and the GET, so it was copied above before
    // this capture moves it away.
    auto startGet = [this, url = std::move(url), OnComplete = std::move(OnComplete),
                     OnFailure = std::move(OnFailure), OnProgressChange = std::move(OnProgressChange)] {
        // The flag is cleared before the wait and set only when a token is found, so a wait
        // without one starts no GET.
        if (isAuthorised) ContinueRequesting(url, OnComplete, OnFailure, OnProgressChange);
    };
    RunAsRequestRoutine(WaitForAuth(std::move(onWaitFailure)), std::move(startGet));
}

engine::Routine AuthorizedRequest::WaitForAuth(TextCallback OnFailure) {
    float timeSpentAuthing = 0;
    while (true) {
        AuthManager* auth = AuthManager::Instance();
        if (auth != nullptr && auth->IsTokenValid()) {
            isAuthorised = true;
            co_return;
        }
        // Tried on each round: a failed attempt is repeated after the interval, while a running
        // one makes IsReadyToRequest false and is left alone.
        if (auth != nullptr && auth->IsReadyToRequest()) auth->RequestAuth();
        engine::Routine wait = AuthManager::WaitForRealSeconds(AuthCheckInterval);
        co_await wait;
        timeSpentAuthing += AuthCheckInterval;
        // Adds up nominal intervals and must exceed the limit: with an interval of 1 and a limit
        // of 10, the eleventh wait would end it.
        if (timeSpentAuthing > AuthTimeout) {
            // The callback may destroy this request, so the reference is tested before Stop
            // touches the object.
            const engine::Ref<AuthorizedRequest> self(*this);
            if (OnFailure) OnFailure(std::string(kTimedOutReason));
            if (self) Stop();
            co_return;
        }
    }
}

void AuthorizedRequest::ContinueRequesting(std::string url, TextCallback OnComplete, TextCallback OnFailure,
                                           ProgressCallback OnProgressChange) {
    RunAsRequestRoutine(Request::GetRoutine(std::move(url), std::move(OnComplete), std::move(OnFailure),
                                            std::move(OnProgressChange)),
                        nullptr);
}

}  // namespace Vexmo::GoogleDriveAccess
