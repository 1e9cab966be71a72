/*
 * Registers in two places on activation and leaves both on deactivation, unless the application is
 * already quitting.
 */
#include "game/fx/infra/mat_anim_infra_object.h"

#include "game/fx/infra_vision_helper.h"

void MatAnimInfraObject::OnActivated() {
    InfraVisionHelper::Register(*this);
    membership.Join(TimeManager::Timelines::Global, *this);
}

void MatAnimInfraObject::OnDeactivated() {
    if (isQuiting) return;
    InfraVisionHelper::Unregister(*this);
    membership.Leave(*this);
}
