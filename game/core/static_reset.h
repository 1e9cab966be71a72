#pragma once
// The game's process-wide state (static instances, caches, counters) is put
// back to its start by one call, so a test fixture or a new session resets all
// of it without listing the classes. Each class registers its own reset from
// its source file:
//
//     static const StaticReset kReset{"PopupHelper", &PopupHelper::ResetForTesting};

#include <string_view>

class StaticReset final {
public:
    using ResetFunction = void (*)();
    StaticReset(std::string_view name, ResetFunction reset) noexcept;
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;
};

// Runs every registered reset, in registration order.
void ResetGameStatics();
