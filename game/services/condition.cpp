/*
 * Turns a comparison operator into the word that a condition's debug string shows between its
 * brackets, as in "3 [GEqualThan] 5 = False".
 */
#include "game/services/condition.h"

#include <string>

namespace Vexmo::Rater::Controller {

std::string OperatorName(ConditionOperator op) {
    // Without a default label, a value outside the six leaves the switch: 7 prints as "7".
    switch (op) {
        case ConditionOperator::Equal:
            return "Equal";
        case ConditionOperator::NotEqual:
            return "NotEqual";
        case ConditionOperator::LessThan:
            return "LessThan";
        case ConditionOperator::LEqualThan:
            return "LEqualThan";
        case ConditionOperator::GreaterThan:
            return "GreaterThan";
        case ConditionOperator::GEqualThan:
            return "GEqualThan";
    }
    return std::to_string(static_cast<int>(op));  // as an enum outside its members prints
}

}  // namespace Vexmo::Rater::Controller
