#include "engine/core/scene_event_list.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/component.h"

namespace engine {

void SceneEventList::AddCall(Ref<Component> target, std::string methodName, MethodArgument argument) {
    Entry entry;
    entry.target = target;
    entry.methodName = std::move(methodName);
    entry.argument = std::move(argument);
    entries.push_back(std::move(entry));
}

void SceneEventList::AddAction(std::function<void()> action) {
    Entry entry;
    entry.action = std::move(action);
    entries.push_back(std::move(entry));
}

// Walks by index: a call may add entries to this list, which then run in
// the same raise; a reallocation must not leave a dangling reference.
void SceneEventList::Invoke() {
    for (size_t i = 0; i < entries.size(); ++i) Raise(entries[i]);
}

void SceneEventList::Raise(Entry& entry) {
    if (entry.action) {
        // A copy: the action may clear or refill the list it lives in.
        const std::function<void()> action = entry.action;
        action();
        return;
    }
    Component* target = entry.target.Get();
    if (target == nullptr || entry.unknownReported) return;
    if (!target->Methods().Has(entry.methodName)) {
        entry.unknownReported = true;
        LogWarning("Event call \"" + entry.methodName + "\" not found on " + target->TypeName());
        return;
    }
    const MethodArgument argument = entry.argument;
    target->CallMethod(entry.methodName, argument);
}

}  // namespace engine
