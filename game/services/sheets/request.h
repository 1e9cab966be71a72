#pragma once
// One web GET of the sheet-access module, on its own scene object, reporting
// its text, its error and its progress through callbacks. Made and removed by
// the Requester; the object's destruction ends the request's routines.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/web/web_request.h"
#include "game/services/sheets/universal_routine.h"

namespace Vexmo::GoogleDriveAccess {

using TextCallback = std::function<void(const std::string&)>;
using ProgressCallback = std::function<void(float)>;  // 0 .. 1

class Request : public engine::Component {
public:  // commands
    // Stops a running routine first.
    void Get(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
             ProgressCallback OnProgressChange);
    virtual void Finish();
    // No callback is called.
    virtual void Stop();

public:  // the request's parts
    // None when the request cannot be made; the reason is then in
    // `requestError`.
    [[nodiscard]] virtual std::unique_ptr<engine::WebRequest> GetWebRequest(const std::string& url);
    // Progress each frame from the first step on, 1 once done (also on a
    // failure), then exactly one of the two reports.
    [[nodiscard]] virtual engine::Routine GetRoutine(std::string url, TextCallback OnComplete,
                                                     TextCallback OnFailure,
                                                     ProgressCallback OnProgressChange);

    [[nodiscard]] static std::string GetTag() { return "[Request] "; }

    std::shared_ptr<UniversalRoutine> getRoutine;

protected:
    // Makes the routine the request's own before its first step runs, so a
    // routine that ends within that step (and may hand over to another)
    // finds itself in getRoutine.
    void RunAsRequestRoutine(engine::Routine routine, std::function<void()> finishAction);
    [[nodiscard]] engine::Routine GetRoutineOfRequest(std::string url, TextCallback OnComplete,
                                                      TextCallback OnFailure,
                                                      ProgressCallback OnProgressChange);

    std::string requestError;  // why GetWebRequest gave none
};

}  // namespace Vexmo::GoogleDriveAccess
