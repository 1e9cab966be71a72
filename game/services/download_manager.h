#pragma once
// Fetches a text for the rater with a budget of real time. An instance lives
// on the object "DownloadManagerInstance" only while its one download runs;
// the object survives scene changes and destroys itself when the download
// ends. Exactly one of the two callbacks is called, in a later frame, except
// without reachability, where the failure comes at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class WebRequest;
}

namespace Vexmo::Rater::Controller {

class DownloadManager final : public engine::Component {
public:
    using Success = std::function<void(const std::string& text)>;
    using Failure = std::function<void(const std::string& error)>;

    static constexpr std::string_view Tag = "[DownloadManager] ";
    static constexpr std::string_view kObjectName = "DownloadManagerInstance";
    static constexpr float kBudgetSeconds = 5.0f;      // real time from the first check
    static constexpr float kCheckEverySeconds = 0.1f;  // game time between checks

public:  // commands
    // `request` is a GET not yet sent; this sends it.
    static void GetText(std::unique_ptr<engine::WebRequest> request, Success onSuccess, Failure onFailure);
    engine::Routine GetTextFromUrl(Success onSuccess, Failure onFailure);
    static void Error(std::string_view /*message*/) {}

private:
    std::unique_ptr<engine::WebRequest> request;
};

}  // namespace Vexmo::Rater::Controller
