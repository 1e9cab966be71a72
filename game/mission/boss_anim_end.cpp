/*
 * Sets triggers on one animator and passes the end of the show to the current loader. Calls arrive
 * by name, so the strings in DeclareMethods must match those the clips use. Each step does nothing
 * when the object it needs is absent.
 */
#include "game/mission/boss_anim_end.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "game/core/static_reset.h"
#include "game/loading/startup/base_loader.h"
#include "game/mission/boss_presentation.h"

void BossAnimEnd::OnConstruct() {
    instance = this;
    FillBossTexts();
}

void BossAnimEnd::OnRemoved() {
    if (instance.Get() == this) instance = nullptr;
}

void BossAnimEnd::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("PlayAnim", &BossAnimEnd::PlayAnim);
    table.Add("ShowText", &BossAnimEnd::ShowText);
    table.Add("OnEnd", &BossAnimEnd::OnEnd);
}

void BossAnimEnd::PlayAnim(int enemyID) {
    if (engine::Animator* shown = animator.Get()) shown->SetTrigger("Enemy" + std::to_string(enemyID));
}

void BossAnimEnd::ShowText() {
    // Switched on before the trigger, so the texts are already active when their animation starts.
    if (engine::GameObject* texts = text.Get()) texts->SetActive(true);
    if (engine::Animator* shown = animator.Get()) shown->SetTrigger("TextsStart");
}

void BossAnimEnd::OnEnd() {
    if (BaseLoader* loader = BaseLoader::instance.Get()) loader->Continue();
}

static const StaticReset kReset{"BossAnimEnd", &BossAnimEnd::ResetForTesting};
