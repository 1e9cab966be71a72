#pragma once
// Delayed and repeated calls of methods by name. Calls fall due in scaled
// time and run in the frame's invoke pass, in order of due time and then of
// request; a call made during the pass runs in a later pass, so even a delay
// of 0 never runs inside its caller. Pending calls survive deactivation and
// end with their component.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class InvokeScheduler {
public:
    void Add(Component& target, std::string_view methodName, float delaySeconds, float repeatSeconds);
    void Cancel(const Component& target, std::string_view methodName);
    void CancelAll(const Component& target);
    [[nodiscard]] bool IsPending(const Component& target) const;
    [[nodiscard]] bool IsPending(const Component& target, std::string_view methodName) const;
    // The invoke pass: every call due at `now` that was asked before the pass.
    void RunDue(double now);
    void Clear() { pending.clear(); }

private:
    struct Pending {
        Ref<Component> target;
        const void* targetIdentity;
        std::string methodName;
        double due;
        float repeatSeconds;  // <= 0: once
        uint64_t order;
    };
    std::vector<Pending> pending;
    uint64_t nextOrder = 0;
};

}  // namespace engine
