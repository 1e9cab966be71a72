#pragma once
// An advert request as the mobile ads SDK takes it: test devices, extras
// (key and text value, in the order added) and the optional child-directed
// tag. The stand-in keeps each request in its record of calls, which is how
// tests see the content filter and the age settings the game sent.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AdRequest {
public:
    class Builder {
    public:  // each returns *this, for chains
        Builder& AddTestDevice(std::string deviceId);
        // A key given again keeps both, as the SDK's bundle would not; the game adds each once.
        Builder& AddExtra(std::string key, std::string value);
        Builder& TagForChildDirectedTreatment(bool isChildDirected);
        [[nodiscard]] AdRequest Build() const;

    private:
        std::vector<std::string> testDevices;
        std::vector<std::pair<std::string, std::string>> extras;
        std::optional<bool> childDirected;
    };

public:  // queries
    [[nodiscard]] const std::vector<std::string>& TestDevices() const noexcept { return testDevices; }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Extras() const noexcept {
        return extras;
    }
    // The value of the first extra with this key.
    [[nodiscard]] std::optional<std::string> Extra(std::string_view key) const;
    // None when the request was not tagged.
    [[nodiscard]] std::optional<bool> TagForChildDirectedTreatment() const noexcept { return childDirected; }

private:
    std::vector<std::string> testDevices;
    std::vector<std::pair<std::string, std::string>> extras;
    std::optional<bool> childDirected;
};

}  // namespace engine
