/*
 * Copies a controller's parameters into slots in the same order and tests conditions against their
 * live values. IndexOf turns a name hash into a slot position, which the other calls take without
 * a bounds check, so callers must catch -1 first.
 */
#include "engine/animation/animator_parameters.h"

#include "engine/animation/animator_state_info.h"

namespace engine {

AnimatorParameters::AnimatorParameters(const AnimatorController& controller) {
    slots.reserve(controller.parameters().size());
    for (const AnimatorControllerParameter& parameter : controller.parameters()) {
        Slot slot;
        slot.name = parameter.name;
        slot.hash = StringToHash(parameter.name);
        slot.type = parameter.type;
        slot.defaults = parameter;
        slots.push_back(std::move(slot));
    }
    ResetToDefaults();
}

void AnimatorParameters::ResetToDefaults() noexcept {
    for (Slot& slot : slots) {
        slot.floatValue = slot.defaults.defaultFloat;
        slot.intValue = slot.defaults.defaultInt;
        // Types other than Bool get false here, even if their defaultBool was set to true.
        slot.boolValue = slot.type == AnimatorControllerParameterType::Bool && slot.defaults.defaultBool;
    }
}

int AnimatorParameters::IndexOf(int nameHash) const noexcept {
    // Controllers hold a dozen parameters at most: a scan beats a map.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].hash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// Only reads: a trigger that satisfied a condition stays set until SetBool or ResetToDefaults
// changes it.
bool AnimatorParameters::Holds(AnimatorConditionMode mode, int index, float threshold) const noexcept {
    const Slot& slot = slots[Checked(index)];
    // A float holds whole numbers exactly only up to 16777216, so an int of 16777217 equals a
    // threshold of 16777216.
    const float number = slot.type == AnimatorControllerParameterType::Int ? static_cast<float>(slot.intValue)
                                                                           : slot.floatValue;
    switch (mode) {
        case AnimatorConditionMode::If:
            return slot.boolValue;
        case AnimatorConditionMode::IfNot:
            return !slot.boolValue;
        case AnimatorConditionMode::Greater:
            return number > threshold;
        case AnimatorConditionMode::Less:
            return number < threshold;
        case AnimatorConditionMode::Equals:
            return number == threshold;
        case AnimatorConditionMode::NotEqual:
            return number != threshold;
    }
    // Reached only by a mode outside the enumerators.
    return false;
}

}  // namespace engine
