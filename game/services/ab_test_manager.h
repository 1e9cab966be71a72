#pragma once
// The A/B test service on the "SWRVE" object. What the game uses of it is the
// list of remote-content ids, one content file each, fetched in list order.

#include <string>
#include <vector>

#include "engine/core/component.h"

class ABTestManager final : public engine::Component {
public:
    static inline std::vector<std::string> contentsIds{"BOUNTIES"};

    static void ResetForTesting() { contentsIds = {"BOUNTIES"}; }
};
