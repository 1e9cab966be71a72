/*
 * Finds and calls methods by name. An unknown name is reported as false, while an argument the
 * method cannot take throws out of the stored call.
 */
#include "engine/core/method_table.h"

namespace engine {

bool MethodTable::Has(std::string_view name) const {
    return entries.find(name) != entries.end();
}

bool MethodTable::TakesArgument(std::string_view name) const {
    auto it = entries.find(name);
    return it != entries.end() && it->second.takesArgument;
}

bool MethodTable::Call(Component& target, std::string_view name, const MethodArgument& argument,
                       std::optional<Routine>* routine) const {
    auto it = entries.find(name);
    if (it == entries.end()) return false;
    std::optional<Routine> started = it->second.call(target, argument);
    // Assigned even when empty, so the caller's earlier routine never lingers.
    if (routine != nullptr) *routine = std::move(started);
    return true;
}

}  // namespace engine
