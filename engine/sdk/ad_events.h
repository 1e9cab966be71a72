#pragma once
// What the mobile ads SDK's callbacks carry.

#include <optional>
#include <string>

namespace engine {

// The callbacks of a placement, for scripts and tests.
enum class AdCallback { Loaded, FailedToLoad, Opening, Clicked, Rewarded, Closed };

struct AdFailedToLoadEventArgs {
    int code = 0;
    // The SDK may call back without a message.
    std::optional<std::string> message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace engine
