#pragma once
// The live values of one animator's parameters, found by name hash, with the test of a
// transition condition against them. Kinds are checked by the animator before it writes here.

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorParameters {
public:
    AnimatorParameters() = default;
    explicit AnimatorParameters(const AnimatorController& controller);

public:  // commands
    void ResetToDefaults() noexcept;
    void SetFloat(int index, float value) noexcept { slots[Checked(index)].floatValue = value; }
    void SetInt(int index, int value) noexcept { slots[Checked(index)].intValue = value; }
    void SetBool(int index, bool value) noexcept {
        slots[Checked(index)].boolValue = value;
    }  // bools, triggers

public:  // queries
    [[nodiscard]] int size() const noexcept { return static_cast<int>(slots.size()); }
    // -1 when no parameter has that name hash.
    [[nodiscard]] int IndexOf(int nameHash) const noexcept;
    [[nodiscard]] AnimatorControllerParameterType TypeAt(int index) const noexcept {
        return slots[Checked(index)].type;
    }
    [[nodiscard]] const std::string& NameAt(int index) const noexcept { return slots[Checked(index)].name; }
    [[nodiscard]] float Float(int index) const noexcept { return slots[Checked(index)].floatValue; }
    [[nodiscard]] int Int(int index) const noexcept { return slots[Checked(index)].intValue; }
    [[nodiscard]] bool Bool(int index) const noexcept { return slots[Checked(index)].boolValue; }
    // Whether the condition holds; ints compare as floats against the threshold.
    [[nodiscard]] bool Holds(AnimatorConditionMode mode, int index, float threshold) const noexcept;

private:
    [[nodiscard]] size_t Checked(int index) const noexcept { return static_cast<size_t>(index); }

    struct Slot {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
        AnimatorControllerParameter defaults;
    };
    std::vector<Slot> slots;
};

}  // namespace engine
