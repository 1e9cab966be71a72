/*
 * Publishes the most recently constructed helper and passes static shake requests on to its Shake,
 * which it points at its own transform.
 */
#include "game/fx/shake/shake_helper.h"

#include "game/core/static_reset.h"

static const StaticReset kReset{"ShakeHelper", &ShakeHelper::ResetForTesting};

void ShakeHelper::OnConstruct() {
    instance = this;
    if (Shake* own = shake.Get()) own->Init(transform());
}

void ShakeHelper::ShakeCam(engine::Vector3 amount, float time) {
    // Written as a negation so that a NaN amount is dropped too.
    if (!(amount.magnitude() > 0)) return;
    ShakeHelper* helper = instance.Get();
    if (helper == nullptr) return;
    if (Shake* own = helper->shake.Get()) own->StartShake(time, amount);
}
