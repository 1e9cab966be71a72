#pragma once
// One named test of the rater: a game value compared with a configured
// target. Both are read through getters on every evaluation, so a target
// changed by a later configuration is seen by the next decision. A getter
// that has no value (no game-value getter, a target that is missing or of
// another type) makes the condition unsatisfied and shows as "null".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vexmo::Rater::Controller {

enum class ConditionOperator {
    Equal = 0,
    NotEqual = 1,
    LessThan = 2,
    LEqualThan = 3,
    GreaterThan = 4,
    GEqualThan = 5
};

[[nodiscard]] std::string OperatorName(ConditionOperator op);

class ICondition {
public:
    virtual ~ICondition() = default;
    [[nodiscard]] virtual bool IsSatisfied() const = 0;
    [[nodiscard]] virtual std::string GetDebugString() const = 0;
};

template <class T>
class Condition final : public ICondition {
public:
    using Getter = std::function<std::optional<T>()>;

public:  // lifecycle
    Condition(Getter targetValueGetter, Getter gameValueGetter, ConditionOperator comparisonOperator)
        : targetValueGetter(std::move(targetValueGetter)),
          gameValueGetter(std::move(gameValueGetter)),
          comparisonOperator(comparisonOperator) {
        CreateEvaluator();
    }
    // The evaluator holds this object.
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

public:  // the operator; writing it rebuilds the evaluator
    [[nodiscard]] ConditionOperator ComparisonOperator() const noexcept { return comparisonOperator; }
    void SetComparisonOperator(ConditionOperator value) {
        comparisonOperator = value;
        CreateEvaluator();
    }

public:  // ICondition
    [[nodiscard]] bool IsSatisfied() const override { return conditionEvaluator && conditionEvaluator(); }
    // "<game> [<operator>] <target> = True|False".
    [[nodiscard]] std::string GetDebugString() const override;

private:
    // An operator outside the six leaves the evaluator as it was.
    void CreateEvaluator();
    // Game value against target, the game value read first: negative, zero or
    // positive; none when either side has no value.
    [[nodiscard]] std::optional<int> Compare() const;
    [[nodiscard]] static std::string Text(const std::optional<T>& value);

    Getter targetValueGetter;
    Getter gameValueGetter;
    ConditionOperator comparisonOperator;
    std::function<bool()> conditionEvaluator;
};

template <class T>
void Condition<T>::CreateEvaluator() {
    using Test = bool (*)(int);
    Test test = nullptr;
    switch (comparisonOperator) {
        case ConditionOperator::Equal:
            test = [](int c) { return c == 0; };
            break;
        case ConditionOperator::NotEqual:
            test = [](int c) { return c != 0; };
            break;
        case ConditionOperator::LessThan:
            test = [](int c) { return c < 0; };
            break;
        case ConditionOperator::LEqualThan:
            test = [](int c) { return c <= 0; };
            break;
        case ConditionOperator::GreaterThan:
            test = [](int c) { return c > 0; };
            break;
        case ConditionOperator::GEqualThan:
            test = [](int c) { return c >= 0; };
            break;
    }
    if (test == nullptr) return;
    conditionEvaluator = [this, test] {
        const std::optional<int> c = Compare();
        return c.has_value() && test(*c);
    };
}

template <class T>
std::optional<int> Condition<T>::Compare() const {
    if (!gameValueGetter || !targetValueGetter) return std::nullopt;
    const std::optional<T> game = gameValueGetter();
    const std::optional<T> target = targetValueGetter();
    if (!game || !target) return std::nullopt;
    // bool orders false below true, as the ordinary comparison of the value type does.
    if (*game < *target) return -1;
    return *target < *game ? 1 : 0;
}

template <class T>
std::string Condition<T>::Text(const std::optional<T>& value) {
    if (!value) return "null";
    if constexpr (std::is_same_v<T, bool>) {
        return *value ? "True" : "False";
    } else {
        return std::to_string(*value);
    }
}

template <class T>
std::string Condition<T>::GetDebugString() const {
    const std::optional<T> game = gameValueGetter ? gameValueGetter() : std::nullopt;
    const std::optional<T> target = targetValueGetter ? targetValueGetter() : std::nullopt;
    return Text(game) + " [" + OperatorName(comparisonOperator) + "] " + Text(target) + " = " +
           (IsSatisfied() ? "True" : "False");
}

}  // namespace Vexmo::Rater::Controller
