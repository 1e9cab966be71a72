#include "game/menus/gun_preview.h"

void GunPreview::EnableScope() {
    if (engine::GameObject* scope = currentScope.Get()) scope->SetActive(true);
}

void GunPreview::DisableScope() {
    if (engine::GameObject* scope = currentScope.Get()) scope->SetActive(false);
}

void GunPreview::SetScope(int scopeId, int slot) noexcept {
    scopeID = scopeId;
    scopeSlot = slot;
}

void GunPreview::PrepareParticles() {
    particlesPrepared = true;
}

engine::GameObject* GunPreview::SpawnQTEParticles() {
    if (!qteParticles) {
        engine::GameObject& particles = engine::GameObject::Create("QTEParticles");
        engine::Transform* parent = barrelEnd.Get();
        particles.transform().SetParent(parent != nullptr ? parent : &transform(), false);
        qteParticles = &particles;
    }
    return qteParticles.Get();
}

void GunPreview::PlayKillCamMuzzle() {
    killCamMuzzlePlaying = true;
}

void GunPreview::StopKillCamParticles() {
    killCamMuzzlePlaying = false;
}
