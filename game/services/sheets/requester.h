#pragma once
// Makes one request object per call under its own object ".Requester",
// starts it, and removes it (destroying its object) before the caller hears
// how it ended. Nothing is returned: the caller hears through its callbacks.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "game/core/mono_singleton.h"
#include "game/services/sheets/request.h"

namespace Vexmo::GoogleDriveAccess {

class Requester final : public MonoSingleton<Requester> {
public:
    static constexpr std::string_view kNoNetReason = "No net";

public:  // commands
    void StartRequest(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
                      ProgressCallback OnProgressChange);
    // Offline: OnFailure gets "No net" and nothing is made.
    template <class T>
    void StartRequest(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
                      ProgressCallback OnProgressChange);
    void OnRequestCompleted(Request& request, const TextCallback& OnComplete, const std::string& result);
    void OnRequestFailed(Request& request, const TextCallback& OnFailure, const std::string& error);
    void RemoveRequest(Request& request);

public:  // queries
    [[nodiscard]] int ActiveRequestCount() const noexcept { return static_cast<int>(activeRequests.size()); }

    std::vector<engine::Ref<Request>> activeRequests;
    std::uint32_t lastId = 0;  // the number of the next request's object

private:
    [[nodiscard]] static bool IsOnline() {
        return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    }
};

template <class T>
void Requester::StartRequest(const std::string& url, TextCallback OnComplete, TextCallback OnFailure,
                             ProgressCallback OnProgressChange) {
    static_assert(std::is_base_of_v<Request, T>);
    if (!IsOnline()) {
        if (OnFailure) OnFailure(std::string(kNoNetReason));
        return;
    }
    engine::GameObject& object =
        engine::GameObject::Create(engine::FullTypeNameOf<T>() + std::to_string(lastId));
    object.transform().SetParent(&transform());
    ++lastId;
    T& request = object.AddComponent<T>();
    const engine::Ref<Request> handle(request);
    activeRequests.push_back(handle);
    request.Get(
        url,
        [this, handle, OnComplete = std::move(OnComplete)](const std::string& result) {
            if (Request* ended = handle.Get()) OnRequestCompleted(*ended, OnComplete, result);
        },
        [this, handle, OnFailure = std::move(OnFailure)](const std::string& error) {
            if (Request* ended = handle.Get()) OnRequestFailed(*ended, OnFailure, error);
        },
        std::move(OnProgressChange));
}

}  // namespace Vexmo::GoogleDriveAccess
