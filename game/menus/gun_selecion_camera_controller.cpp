#include "game/menus/gun_selecion_camera_controller.h"

void GunSelecionCameraController::SetGunTemplate(int index, engine::GameObject& model) {
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    if (gunTemplates.size() <= slot) gunTemplates.resize(slot + 1);
    gunTemplates[slot] = model;
}
