#include "game/enemy/enemy_anim_behaviour.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"

namespace {
constexpr std::string_view kLogTag = "[EnemyAnimBehaviour] ";
}  // namespace

void EnemyAnimBehaviour::OnAnimStateEnter(engine::Animator& animator,
                                          const engine::AnimatorStateInfo& /*stateInfo*/, int /*layer*/) {
    if (!enter) return;
    if (!enemyController) {
        const EnemyAnimatorNew* wrapper = animator.GetComponent<EnemyAnimatorNew>();
        NavPointEnemyController* controller = wrapper ? wrapper->enemyController.Get() : nullptr;
        enemyController = dynamic_cast<GroundNavPointEnemyController*>(controller);
        if (!enemyController) {
            // A behaviour of the walking kinds on another kind's model is a content error.
            engine::LogError(std::string(kLogTag) + "no walking enemy controller for \"" + enterAction +
                             "\" on " + animator.gameObject().name());
            return;
        }
    }
    GroundNavPointEnemyController& controller = *enemyController;
    if (!controller.Methods().Has(enterAction)) {
        engine::LogError(std::string(kLogTag) + "the enemy controller has no method \"" + enterAction + "\"");
        return;
    }
    controller.Invoke(enterAction, 0);
}
