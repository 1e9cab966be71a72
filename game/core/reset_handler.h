#pragma once
// The reset registry: in-mission objects register while they are active, and
// the mission set-up puts all of them back into their start state at once.

#include <cstddef>
#include <vector>

#include "game/core/registry_entry.h"

class IReset {
public:
    virtual ~IReset() = default;
    virtual void ResetToDefault() = 0;
};

class ResetHandler {
public:
    // No test for an earlier entry: an item registered twice is reset twice.
    static void Register(IReset& item);
    // Removes the first live occurrence; an absent item is ignored.
    static void Unregister(IReset& item);
    // Walks by index, re-reading the length at each step: items added during
    // the walk are reached in it, items removed shift the later ones down. A
    // failing reset stops the walk and reaches the caller. Destroyed
    // components are skipped.
    static void ResetAll();

    [[nodiscard]] static size_t Count() noexcept { return resetObject.size(); }
    static void ResetForTesting() noexcept { resetObject.clear(); }

private:
    static inline std::vector<RegistryEntry<IReset>> resetObject;
};
