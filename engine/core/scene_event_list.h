#pragma once
// An event authored with a scene object: an ordered list of calls by name on
// component handles (each with an optional argument) and of plain callables.
// Raising it makes the calls in list order through the targets' method
// tables. A target that is gone is skipped; a name its target does not know
// is logged once per entry and skipped after that. The list is a plain value:
// copying an object copies it (its handles keep pointing at what the
// original's pointed at), and a template builds it afresh with its object.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

class SceneEventList {
public:  // building
    void AddCall(Ref<Component> target, std::string methodName, MethodArgument argument = {});
    void AddAction(std::function<void()> action);
    void Clear() noexcept { entries.clear(); }

public:  // raising
    // An exception from a call reaches the caller; the calls after it do not run.
    void Invoke();

public:  // queries
    [[nodiscard]] bool empty() const noexcept { return entries.empty(); }
    [[nodiscard]] int size() const noexcept { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        Ref<Component> target;
        std::string methodName;
        MethodArgument argument;
        std::function<void()> action;  // set for a plain callable, then target is none
        bool unknownReported = false;
    };

    void Raise(Entry& entry);

    std::vector<Entry> entries;
};

}  // namespace engine
