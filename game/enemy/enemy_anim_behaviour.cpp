/*
 * Entering an animator state with the enter flag set finds the walking or swimming controller
 * through the model's EnemyAnimatorNew, keeps it in a reference, and queues the named method on it
 * with zero delay. A controller that is absent or of the wrong kind, or a method it does not
 * declare, is logged and ends the call without effect.
 */
#include "game/enemy/enemy_anim_behaviour.h"

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"

namespace {

constexpr std::string_view kLogTag = "[EnemyAnimBehaviour] ";

// Declared without a general body, so a further controller kind needs its own specialization
// before it can be logged.
template <class Controller>
constexpr std::string_view KindName();
template <>
constexpr std::string_view KindName<GroundNavPointEnemyController>() {
    return "walking";
}
template <>
constexpr std::string_view KindName<UnderwaterNavPointEnemyController>() {
    return "swimming";
}

}  // namespace

template <class Controller>
void EnemyStateCall<Controller>::OnAnimStateEnter(engine::Animator& animator,
                                                  const engine::AnimatorStateInfo& /*stateInfo*/,
                                                  int /*layer*/) {
    if (!enter) return;
    if (!enemyController) {
        const EnemyAnimatorNew* wrapper = animator.GetComponent<EnemyAnimatorNew>();
        NavPointEnemyController* controller = wrapper ? wrapper->enemyController.Get() : nullptr;
        // The cast gives null both for no controller and for one of another kind, so the single
        // test below covers both. Nothing is kept in that case, and the next entry searches and
        // logs again.
        enemyController = dynamic_cast<Controller*>(controller);
        if (!enemyController) {
            // A behaviour of one kind on another kind's model is a content error.
            engine::LogError(std::string(kLogTag) + "no " + std::string(KindName<Controller>()) +
                             " enemy controller for \"" + enterAction + "\" on " +
                             animator.gameObject().name());
            return;
        }
    }
    Controller& controller = *enemyController;
    if (!controller.Methods().Has(enterAction)) {
        engine::LogError(std::string(kLogTag) + "the enemy controller has no method \"" + enterAction + "\"");
        return;
    }
    controller.Invoke(enterAction, 0);
}

// The member template is defined in this source file, so both kinds are instantiated here for
// users of the header to link against.
template class EnemyStateCall<GroundNavPointEnemyController>;
template class EnemyStateCall<UnderwaterNavPointEnemyController>;
