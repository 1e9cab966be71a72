/*
 * Gathers an advert request in a builder and copies it out, so a finished request has no tie to
 * its builder.
 */
#include "engine/sdk/ad_request.h"

namespace engine {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool isChildDirected) {
    childDirected = isChildDirected;
    return *this;
}

// Copies and does not move, so the builder can add more and build again.
AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request.testDevices = testDevices;
    request.extras = extras;
    request.childDirected = childDirected;
    return request;
}

std::optional<std::string> AdRequest::Extra(std::string_view key) const {
    for (const auto& [name, value] : extras) {
        // Hands back a copy, which stays valid after the request is gone.
        if (name == key) return value;
    }
    return std::nullopt;
}

}  // namespace engine
