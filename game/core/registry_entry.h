#pragma once
// One entry of a registry of interface objects (timeline followers, reset
// items, listeners). An entry made from an engine object carries that
// object's liveness, so a registry skips a destroyed component instead of
// calling into it. A plain object (not an engine object) carries none: it
// must leave the registry before it dies.

#include <memory>

#include "engine/core/object.h"

template <class I>
class RegistryEntry {
public:
    explicit RegistryEntry(I& item) : item(&item) {
        if (const auto* object = dynamic_cast<const engine::Object*>(&item))
            liveness = object->LivenessToken();
    }

    // None once the engine object behind the entry has been destroyed.
    [[nodiscard]] I* Get() const noexcept { return IsAlive() ? item : nullptr; }
    [[nodiscard]] bool IsAlive() const noexcept { return liveness == nullptr || liveness->alive; }
    // A dead entry never matches: a new object may live at a dead one's address.
    [[nodiscard]] bool Is(const I& other) const noexcept { return IsAlive() && item == &other; }

private:
    I* item;
    std::shared_ptr<const engine::Liveness> liveness;  // none for plain objects
};
