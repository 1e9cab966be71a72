/*
 * Ends the requests that the Requester started. Both outcome handlers copy what they need, remove
 * the request and only then report, so the caller's callback already sees the list without it and
 * may start another request.
 */
#include "game/services/sheets/requester.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/static_reset.h"

namespace Vexmo::GoogleDriveAccess {

static const StaticReset kReset{"Requester", &MonoSingleton<Requester>::ResetForTesting};

void Requester::StartRequest(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
                             ProgressCallback OnProgressChange) {
    StartRequest<Request>(url, std::move(OnComplete), std::move(OnFailure), std::move(OnProgressChange));
}

void Requester::OnRequestCompleted(Request& request, const TextCallback& OnComplete,
                                   const std::string& result) {
    // The callback lives in the request's routine, which the removal may end:
    // the caller's callback and the text are copied first.
    const TextCallback report = OnComplete;
    const std::string text = result;
    RemoveRequest(request);
    if (report) report(text);
}

void Requester::OnRequestFailed(Request& request, const TextCallback& OnFailure, const std::string& error) {
    const TextCallback report = OnFailure;
    // The error can be the request's own requestError string, which goes away with the request.
    const std::string text = error;
    RemoveRequest(request);
    if (report) report(text);
}

void Requester::RemoveRequest(Request& request) {
    // Handles whose request has already gone are swept out too: removing B from A, a dead handle
    // and B leaves just A.
    std::erase_if(activeRequests,
                  [&request](const engine::Ref<Request>& each) { return !each || each.Get() == &request; });
    if (request.IsAlive()) engine::Destroy(request.gameObject());
}

}  // namespace Vexmo::GoogleDriveAccess
