#pragma once
// Pretends to load an advert: waits mockAdLoadDelay seconds of unscaled time,
// then answers mockAdRequestResult. A second request for a unit still waiting
// is dropped with a warning.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class MockAdLoader final : public engine::Component {
public:
    using Answer = std::function<void(const std::string& id, bool isSuccess)>;

    [[nodiscard]] bool IsWaitingForAd(const std::string& id) const;
    void FetchAd(const std::string& id, Answer callback);
    void RequestAd(const std::string& id, Answer callback) { FetchAd(id, std::move(callback)); }

    [[nodiscard]] static std::string LogTag() { return "[MockAdLoader]"; }

    float mockAdLoadDelay = 3;  // seconds of unscaled time
    bool mockAdRequestResult = true;

private:
    engine::Routine Load(std::string id, Answer callback);

    std::vector<std::string> requestedAds;
};
