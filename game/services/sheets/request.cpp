/*
 * Runs one web GET as a frame-by-frame routine. Get stops the previous routine, builds a new one
 * through the virtual GetRoutine and starts it under getRoutine, which Finish and Stop later
 * clear. Subclasses can change the web request or put steps before it and still reuse
 * GetRoutineOfRequest.
 */
#include "game/services/sheets/request.h"

#include <utility>

#include "engine/core/ref.h"

namespace Vexmo::GoogleDriveAccess {

void Request::Get(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
                  ProgressCallback OnProgressChange) {
    Stop();
    RunAsRequestRoutine(
        GetRoutine(url, std::move(OnComplete), std::move(OnFailure), std::move(OnProgressChange)), nullptr);
}

void Request::RunAsRequestRoutine(engine::Routine routine, std::function<void()> finishAction) {
    // The local pointer keeps the routine object alive through Start, even if its first step ends
    // it and clears getRoutine.
    auto run = std::make_shared<UniversalRoutine>(*this, std::move(routine), std::move(finishAction));
    getRoutine = run;
    run->Start();
}

std::unique_ptr<engine::WebRequest> Request::GetWebRequest(const std::string& url) {
    return engine::WebRequest::Get(url);
}

engine::Routine Request::GetRoutine(std::string url, TextCallback OnComplete, TextCallback OnFailure,
                                    ProgressCallback OnProgressChange) {
    return GetRoutineOfRequest(std::move(url), std::move(OnComplete), std::move(OnFailure),
                               std::move(OnProgressChange));
}

engine::Routine Request::GetRoutineOfRequest(std::string url, TextCallback OnComplete, TextCallback OnFailure,
                                             ProgressCallback OnProgressChange) {
    // A report may destroy this request (its Requester removes it first):
    // nothing of it is touched after one unless it is still alive.
    const engine::Ref<Request> self(*this);
    std::unique_ptr<engine::WebRequest> request = GetWebRequest(url);
    if (!request) {
        if (OnProgressChange) OnProgressChange(1);
        if (OnFailure) OnFailure(requestError);
        if (self) Finish();
        co_return;
    }
    request->Send();
    // A request that is already done here skips the loop and reports without waiting a frame.
    while (!request->isDone()) {
        if (OnProgressChange) OnProgressChange(request->downloadProgress());
        co_await engine::NextFrame{};
    }
    if (OnProgressChange) OnProgressChange(1);
    // An empty error text is the sign of success; a failure without an OnFailure callback ends
    // silently.
    if (request->error().empty()) {
        if (OnComplete) OnComplete(request->text());
    } else if (OnFailure) {
        OnFailure(request->error());
    }
    if (self) Finish();
}

void Request::Finish() {
    if (!getRoutine) return;
    // The member is cleared before the call, so a nested Finish or Stop finds nothing to do, and
    // the exchanged pointer keeps the routine alive until the call returns.
    std::exchange(getRoutine, nullptr)->Finish();
}

void Request::Stop() {
    if (!getRoutine) return;
    std::exchange(getRoutine, nullptr)->Stop();
}

}  // namespace Vexmo::GoogleDriveAccess
