// The effects a gun's display model makes at its barrel end and on its new
// scope: the kill-cam muzzle flash with its clip, the QTE muzzle particles
// above and under water, and the scope-in sparkle of a scope upgrade.

#include <memory>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/fx/effects/particles_timer.h"
#include "game/menus/muzzle_flash_parts.h"

namespace content {
namespace {

constexpr float kFlashClipSeconds = 1.0f;  // the model poses the clip at 1 s and back at 0
constexpr float kShowPartsAt = 0.05f;
constexpr float kBurstSeconds = 0.3f;

engine::ParticleSystem& Burst(engine::GameObject& object, bool loop) {
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.main.duration = kBurstSeconds;
    particles.main.loop = loop;
    particles.main.playOnAwake = false;
    particles.main.startLifetime = kBurstSeconds;
    return particles;
}

engine::GameObject& Part(engine::GameObject& root, const char* name) {
    engine::GameObject& part = engine::GameObject::Create(name);
    part.transform().SetParent(&root.transform(), false);
    return part;
}

void BuildKillCamMuzzle(engine::GameObject& root) {
    root.AddComponent<MuzzleFlashParts>();
    Part(root, "Flash").AddComponent<engine::MeshRenderer>();
    Burst(Part(root, "Sparks"), false);
    Burst(Part(root, "Smoke"), false);
    auto clip = std::make_shared<engine::AnimationClip>("MuzzleFlashKillCam", kFlashClipSeconds);
    clip->SetCurve("Flash", engine::TransformProperty::LocalScaleX,
                   engine::AnimationCurve::Linear(0, 1, kFlashClipSeconds, 0.2f));
    clip->AddEvent(kShowPartsAt, "ShowParts");
    auto& flash = root.AddComponent<engine::Animation>();
    flash.SetPlayAutomatically(false);
    flash.SetClip(std::move(clip));
}

// The QTE's slow motion reaches the particles through their timer.
void BuildQTEMuzzleOf(engine::GameObject& root, const char* part) {
    auto& timer = root.AddComponent<ParticlesTimer>();
    timer.particles.emplace_back(Burst(root, false));
    timer.particles.emplace_back(Burst(Part(root, part), false));
}

void BuildQTEMuzzle(engine::GameObject& root) {
    BuildQTEMuzzleOf(root, "Sparks");
}

// Under water the shot leaves bubbles instead of sparks.
void BuildQTEMuzzleUnderwater(engine::GameObject& root) {
    BuildQTEMuzzleOf(root, "Bubbles");
}

void BuildScopeInEffects(engine::GameObject& root) {
    Burst(root, true).main.playOnAwake = true;
}

void RegisterGunPreviewEffects() {
    engine::Resources::RegisterTemplate("MuzzleFlash", &BuildKillCamMuzzle);
    engine::Resources::RegisterTemplate("MuzzleFlashQTE", &BuildQTEMuzzle);
    engine::Resources::RegisterTemplate("MuzzleFlashQTEUnderwater", &BuildQTEMuzzleUnderwater);
    engine::Resources::RegisterTemplate("ScopeInEffects", &BuildScopeInEffects);
}

}  // namespace

static const ContentRegistration kGunPreviewEffects{"gun preview effects", &RegisterGunPreviewEffects};

}  // namespace content
