/*
 * Runs one text download as a coroutine on an object made for it. GetText hands the request to a
 * new component, sends it and starts the routine, which polls until the request is done or the
 * budget is spent. The routine then reports through one callback and disposes of the request and
 * the object.
 */
#include "game/services/download_manager.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/web/web_request.h"

namespace Vexmo::Rater::Controller {

void DownloadManager::GetText(std::unique_ptr<engine::WebRequest> request, Success onSuccess,
                              Failure onFailure) {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        onFailure("No internet");
        return;
    }
    engine::GameObject& object = engine::GameObject::Create(std::string(kObjectName));
    engine::DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<DownloadManager>();
    manager.request = std::move(request);
    manager.request->Send();
    (void)manager.StartRoutine(manager.GetTextFromUrl(std::move(onSuccess), std::move(onFailure)));
}

engine::Routine DownloadManager::GetTextFromUrl(Success onSuccess, Failure onFailure) {
    co_await engine::NextFrame{};
    double budget = kBudgetSeconds;
    double noted = engine::Time::realtimeSinceStartup();
    while (budget >= 0 && !request->isDone()) {
        const double now = engine::Time::realtimeSinceStartup();
        // Subtracts the time that really passed, not a fixed 0.1 per check: a check coming 0.4 s
        // after the last one takes 0.4 off the 5.
        budget -= now - noted;
        noted = now;
        co_await engine::WaitSeconds(kCheckEverySeconds);
    }
    // A budget run out wins over an answer that came in the same step.
    if (budget < 0) {
        onFailure("Timed out");
    } else if (request->error().empty()) {
        onSuccess(request->text());
    } else {
        onFailure(request->error());
    }
    // Comes after the callbacks, which are given the request's own text or error.
    request->Dispose();
    engine::Destroy(gameObject());
}

}  // namespace Vexmo::Rater::Controller
