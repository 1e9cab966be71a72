#pragma once
// Reads one kind's options out of a table. A value of the wrong type for a
// known option is a programmer error and throws std::invalid_argument naming
// the kind and the option; an option the kind does not know is ignored with a
// warning (a misspelt name would otherwise pass silently).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_settings.h"

namespace engine {

// The axes a transform tween moves: "position" (or "scale", "rotation",
// "amount") gives all three, and "x", "y", "z" replace single ones. An axis
// not given keeps its start value.
struct AxisTargets {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> z;

    [[nodiscard]] bool IsEmpty() const noexcept { return !x && !y && !z; }
};

class OptionReader {
public:
    OptionReader(const TweenOptions& options, std::string kind);

public:  // the options every kind shares
    // name, time, delay, easetype, looptype, ignoretimescale, onstart and
    // oncomplete with their targets and parameters.
    [[nodiscard]] TweenSettings Common();
    // "onupdate" of the moving kinds: an action, or a method with "onupdateparams".
    [[nodiscard]] TweenEvent Event(std::string_view prefix);
    // `vectorName` and the single axes; throws when none is given.
    [[nodiscard]] AxisTargets Axes(std::string_view vectorName);

public:  // single options, absent when not given
    [[nodiscard]] std::optional<float> Float(std::string_view name);
    [[nodiscard]] std::optional<bool> Bool(std::string_view name);
    [[nodiscard]] std::optional<std::string> Text(std::string_view name);
    [[nodiscard]] std::optional<Vector3> Vector(std::string_view name);
    [[nodiscard]] std::optional<Color> ColorValue(std::string_view name);
    [[nodiscard]] std::optional<Ref<GameObject>> Object(std::string_view name);
    // Marks the option read and hands out its value as given.
    [[nodiscard]] const TweenValue* Raw(std::string_view name);

public:  // finishing
    // Warns about every option nothing read.
    void WarnUnread() const;
    [[noreturn]] void Fail(std::string_view name, std::string_view wants) const;
    [[nodiscard]] const std::string& kind() const noexcept { return kindName; }

private:
    [[nodiscard]] MethodArgument Argument(std::string_view name);
    [[nodiscard]] EaseType ReadEase();
    [[nodiscard]] LoopType ReadLoop();

    const TweenOptions& options;
    std::string kindName;
    std::vector<bool> isRead;  // parallel to the table's entries
};

}  // namespace engine
