// A rater condition: the six operators against a reference worked out by
// hand on ints and bools (false below true), the game value read before the
// target, a target that is missing or of another type, an operator outside
// the six, and its debug text.

#include "game/services/condition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vexmo::Rater::Controller::Condition;
using Vexmo::Rater::Controller::ConditionOperator;

// The condition takes the target getter first and the game getter second, while this helper takes
// them the other way round, so a call reads like the comparison: Holds(LessThan, 2, 3) asks
// whether 2 < 3. Both getters give a value, so a missing side never comes up here.
template <class T>
bool Holds(ConditionOperator op, T game, T target) {
    const Condition<T> condition([target] { return std::optional<T>(target); },
                                 [game] { return std::optional<T>(game); }, op);
    return condition.IsSatisfied();
}

// For each operator: the game value below, equal to and above the target.
struct OperatorCase {
    ConditionOperator op;
    const char* name;
    bool below;
    bool equal;
    bool above;
};
// The six rows of results are all different, so an evaluator mapped to the wrong operator fails in
// at least one column. Swapped operands show up in the four ordering rows, where below and above
// differ.
const OperatorCase kOperators[] = {
    {ConditionOperator::Equal, "Equal", false, true, false},
    {ConditionOperator::NotEqual, "NotEqual", true, false, true},
    {ConditionOperator::LessThan, "LessThan", true, false, false},
    {ConditionOperator::LEqualThan, "LEqualThan", true, true, false},
    {ConditionOperator::GreaterThan, "GreaterThan", false, false, true},
    {ConditionOperator::GEqualThan, "GEqualThan", false, true, true},
};

TEST(RaterConditionTest, TheSixOperatorsCompareIntsAndBools) {
    for (const OperatorCase& c : kOperators) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Holds(c.op, 2, 3), c.below);
        EXPECT_EQ(Holds(c.op, 3, 3), c.equal);
        EXPECT_EQ(Holds(c.op, 4, 3), c.above);
        EXPECT_EQ(Holds(c.op, -5, -5), c.equal) << "negative values";
        EXPECT_EQ(Holds(c.op, false, true), c.below) << "false is below true";
        EXPECT_EQ(Holds(c.op, true, true), c.equal);
        EXPECT_EQ(Holds(c.op, false, false), c.equal);
        EXPECT_EQ(Holds(c.op, true, false), c.above);
    }
    // States one entry without the table, so a mistake there cannot hide how bools are ordered.
    EXPECT_TRUE(Holds(ConditionOperator::LessThan, false, true));
}

TEST(RaterConditionTest, BothGettersAreReadOnEveryEvaluationGameValueFirst) {
    std::vector<std::string> reads;
    int target = 3;
    int game = 3;
    // Both lambdas capture by reference, so the later assignments to target and game count only if
    // the condition calls its getters again instead of keeping the first values.
    const Condition<int> condition(
        [&] {
            reads.emplace_back("target");
            return std::optional<int>(target);
        },
        [&] {
            reads.emplace_back("game");
            return std::optional<int>(game);
        },
        ConditionOperator::GEqualThan);
    EXPECT_TRUE(condition.IsSatisfied());
    target = 4;
    EXPECT_FALSE(condition.IsSatisfied()) << "a new target is seen at once";
    game = 5;
    EXPECT_TRUE(condition.IsSatisfied());
    // Three evaluations leave three pairs, the failing one (3 against 4) included, so neither
    // outcome skips a read.
    EXPECT_EQ(reads, (std::vector<std::string>{"game", "target", "game", "target", "game", "target"}));
}

TEST(RaterConditionTest, AMissingSideNeverHoldsAndShowsAsNull) {
    struct Case {
        const char* name;
        Condition<int>::Getter target;
        Condition<int>::Getter game;
        const char* debug;
    };
    // NotEqual is the telling operator: comparing an empty std::optional with 2 by != gives true,
    // so the expected False shows that a missing side is not simply compared as a different value.
    const Case cases[] = {
        {"no target", [] { return std::optional<int>(); }, [] { return std::optional<int>(2); },
         "2 [NotEqual] null = False"},
        {"no game-value getter", [] { return std::optional<int>(3); }, nullptr, "null [NotEqual] 3 = False"},
        {"both", [] { return std::optional<int>(3); }, [] { return std::optional<int>(2); },
         "2 [NotEqual] 3 = True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Condition<int> condition(c.target, c.game, ConditionOperator::NotEqual);
        EXPECT_EQ(condition.GetDebugString(), c.debug);
    }
}

TEST(RaterConditionTest, AnOperatorOutsideTheSixKeepsTheEvaluator) {
    Condition<bool> condition([] { return std::optional<bool>(true); },
                              [] { return std::optional<bool>(false); }, ConditionOperator::LessThan);
    // The debug text takes the raw number 9, while the result still comes from LessThan: false <
    // true holds.
    condition.SetComparisonOperator(static_cast<ConditionOperator>(9));
    EXPECT_TRUE(condition.IsSatisfied()) << "still LessThan";
    EXPECT_EQ(condition.GetDebugString(), "False [9] True = True");
    // A known operator replaces the evaluator again, and false > true fails.
    condition.SetComparisonOperator(ConditionOperator::GreaterThan);
    EXPECT_FALSE(condition.IsSatisfied());
    EXPECT_EQ(condition.GetDebugString(), "False [GreaterThan] True = False");
}

}  // namespace
