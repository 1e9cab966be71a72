#pragma once
// The registry of objects that show translated texts: they register while
// active and re-read their texts after each language change.

#include <cstddef>
#include <vector>

#include "game/core/registry_entry.h"

// Slot order is the game's. A component that implements it overrides its
// engine callbacks of the same names, so one override serves both.
class ILangUpdatable {
public:
    virtual ~ILangUpdatable() = default;
    virtual void RefreshText() = 0;
    virtual void OnActivated() = 0;
    virtual void OnDeactivated() = 0;
};

class LangChangeHandler {
public:
    // No test for an earlier entry: an object registered twice is refreshed twice.
    static void Register(ILangUpdatable& item);
    // Removes the first live occurrence; an absent object is ignored.
    static void Unregister(ILangUpdatable& item);
    // Walks by index, re-reading the length at each step, so objects that
    // register during the walk are refreshed in it. Destroyed components are
    // skipped.
    static void RefreshUI();

    [[nodiscard]] static size_t Count() noexcept { return uiObjects.size(); }
    static void ResetForTesting() noexcept { uiObjects.clear(); }

private:
    static inline std::vector<RegistryEntry<ILangUpdatable>> uiObjects;
};
