/*
 * Hands out pooled hit clouds and blood effects and takes them back, at once or after a wait. Both
 * kinds follow one path: the delayed return starts a routine that ends in the instant one, which
 * switches the object off and then pushes it to its pool. With the pool gone, a take answers null
 * and a return only hides the object.
 */
#include "game/shot/resolver/game_template_holder.h"

#include "engine/core/game_object.h"
#include "game/core/static_reset.h"

namespace {
const StaticReset kReset{"GameTemplateHolder", &GameTemplateHolder::ResetForTesting};
}  // namespace

HitInfoCloud* GameTemplateHolder::GetHitCloud() {
    HitCloudPool* pool = hitCloudPool.Get();
    return pool ? pool->Pop() : nullptr;
}

void GameTemplateHolder::ReturHitCloudInstant(HitInfoCloud& cloud) {
    cloud.gameObject().SetActive(false);
    if (HitCloudPool* pool = hitCloudPool.Get()) pool->Push(cloud);
}

void GameTemplateHolder::ReturnHitCloud(HitInfoCloud& cloud) {
    StartRoutine(ReturnCloudLater(&cloud, cloud.timer));
}

engine::Routine GameTemplateHolder::ReturnCloudLater(engine::Ref<HitInfoCloud> cloud, float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The cloud may be destroyed during the wait, so the routine keeps a Ref and looks it up again
    // here.
    if (HitInfoCloud* held = cloud.Get()) ReturHitCloudInstant(*held);
}

engine::ParticleSystem* GameTemplateHolder::GetBloodParticles() {
    BloodPool* pool = bloodPool.Get();
    return pool ? pool->Pop() : nullptr;
}

void GameTemplateHolder::ReturnBloodParticlesInstant(engine::ParticleSystem& blood) {
    blood.gameObject().SetActive(false);
    if (BloodPool* pool = bloodPool.Get()) pool->Push(blood);
}

void GameTemplateHolder::ReturnBloodParticles(engine::ParticleSystem& blood) {
    // The duration is read now, as the effect may be gone when the wait ends.
    StartRoutine(ReturnBloodLater(&blood, blood.duration()));
}

engine::Routine GameTemplateHolder::ReturnBloodLater(engine::Ref<engine::ParticleSystem> blood,
                                                     float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::ParticleSystem* held = blood.Get()) ReturnBloodParticlesInstant(*held);
}
