#include "content/code/mission/map_scene_effects.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/code/sequences/hero_templates.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "game/fx/effects/bokeh_manager.h"
#include "game/fx/infra/infravision_manager.h"
#include "game/fx/infra_vision_helper.h"
#include "game/fx/shake/shake.h"
#include "game/fx/shake/shake_fps_camera.h"
#include "game/fx/shake/shake_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/move_at_start.h"
#include "game/mission/play_ani.h"
#include "game/player/hud/game_gui.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"

namespace content {
namespace {

constexpr std::string_view kClawState = "Clawn_anim";
constexpr float kZoomKickSeconds = 0.2f;
constexpr float kZoomKickDepth = -0.04f;  // metres back along the view
// Into the death clip (clip seconds) when the attacker's claw crosses the view.
constexpr float kClawAtClipSeconds = 0.15f;
constexpr float kBatteryHeight = 0.45f;  // under the infravision button

engine::GameObject& Child(engine::Transform& parent, const std::string& name,
                          engine::Vector3 localPosition = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

std::shared_ptr<engine::Material> MaterialOf(const char* shader) {
    return std::make_shared<engine::Material>(engine::Shader::Find(shader));
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto clip = engine::Resources::LoadAsset<engine::AudioClip>("Audio/Clips/" + name);
    if (!clip) throw std::invalid_argument("a map scene needs the clip \"" + name + "\"");
    return clip;
}

// The shot's "Zoom" clip: a short kick of the first-person view back along
// its axis, from its resting place and back to it.
void AddZoomClip(ShakeFPSCamera& shakes, engine::GameObject& camera) {
    auto& animation = camera.AddComponent<engine::Animation>();
    animation.SetPlayAutomatically(false);
    auto clip = std::make_shared<engine::AnimationClip>("Zoom", kZoomKickSeconds);
    clip->SetCurve(
        "", engine::TransformProperty::LocalPositionZ,
        engine::AnimationCurve(
            {{0, 0, 0, 0}, {kZoomKickSeconds / 4, kZoomKickDepth, 0, 0}, {kZoomKickSeconds, 0, 0, 0}}));
    animation.AddClip(clip, "Zoom");
    animation.SetClip(clip);
    shakes.Zoom = &animation;
}

// The shot kick and the kill-cam and death shakes hang from the cameras'
// holder; the zoom clip and the footsteps move the first-person camera itself,
// which rests at its holder's origin.
void PlaceShakes(const MapSceneEffectLinks& links) {
    const engine::Template* source = engine::Resources::LoadTemplate("ShakeFPSCamera");
    if (!source) throw std::invalid_argument("a map scene needs the template \"ShakeFPSCamera\"");
    engine::GameObject& rig = engine::Instantiate(*source, *links.fpsCamHolder);
    ShakeFPSCamera* shakes = rig.GetComponent<ShakeFPSCamera>();
    if (!shakes) throw std::invalid_argument("the template \"ShakeFPSCamera\" lacks its shakes");
    engine::GameObject& camera = links.fpsCamera->gameObject();
    AddZoomClip(*shakes, camera);
    auto& shake = camera.AddComponent<Shake>();
    auto& helper = camera.AddComponent<ShakeHelper>();
    helper.shake = &shake;
    shake.Init(camera.transform());
}

// The start, loop and stop sounds, in that order on one object, and the
// battery indicator under the HUD's infravision button.
void PlaceInfravision(const MapSceneEffectLinks& links) {
    engine::GameObject& sounds = engine::GameObject::Create("InfravisionManager");
    sounds.SetActive(false);  // takes its sources when it comes on
    for (const auto& [clip, loops] :
         {std::pair{"infravision_start", false}, {"infravision_loop", true}, {"infravision_stop", false}}) {
        auto& source = sounds.AddComponent<engine::AudioSource>();
        source.SetClip(Clip(clip));
        source.SetLoop(loops);
        source.SetPlayOnAwake(false);
    }
    sounds.AddComponent<InfravisionManager>();
    sounds.SetActive(true);

    const GameGUI* hud = links.gui->GetComponentInChildren<GameGUI>(true);
    constexpr size_t kInfravisionElement = 8;
    if (hud == nullptr || hud->elements.size() <= kInfravisionElement || !hud->elements[kInfravisionElement])
        throw std::invalid_argument("the template \"InGameGUI\" lacks its infravision button");
    engine::GameObject& battery =
        Child(hud->elements[kInfravisionElement]->transform(), "Battery", {0, -kBatteryHeight, 0});
    auto& indicator = battery.AddComponent<engine::SpriteRenderer>();
    indicator.SetSharedMaterial(MaterialOf("Effects/InfravisionBattery"));
    links.infraVision->progressRenderer = &indicator;
}

// The bokeh the HUD's warm-up and the kill camera switch, carried to the
// player's eyes once play begins.
void PlaceBokeh(const MapSceneEffectLinks& links) {
    engine::GameObject& object = engine::GameObject::Create("BokehManager");
    auto& bokeh = object.AddComponent<BokehManager>();
    bokeh.fpsCamera = links.fpsCamera;
    bokeh.bokehCamera = links.fpsCamera;
    links.controller->bokehManager = &bokeh;
    auto& start = object.AddComponent<MoveAtStart>();
    start.targetObject = links.player;
    start.height = kHeroEyeHeight;
}

// The claw across the death camera's view: the death clip calls the effect's
// "Example" when the attacker strikes, and every end decision hides it again.
void PlaceClaw(const MapSceneEffectLinks& links) {
    const QTEDeathPart* death = links.qte->deathPart.Get();
    engine::Animation* clips = death != nullptr ? death->deathAnimation.Get() : nullptr;
    const engine::SharedClip shared = clips != nullptr ? clips->GetClip(QTEDeathPart::kDeathClip) : nullptr;
    if (!shared) throw std::invalid_argument("the QTE rig lacks its death camera's clip");
    // This map's copy of the clip carries the strike; the rig's own stays as it is.
    auto clip = std::make_shared<engine::AnimationClip>(*shared);
    clip->AddEvent(kClawAtClipSeconds, "Example");
    clips->AddClip(clip, std::string(QTEDeathPart::kDeathClip));
    clips->SetClip(clip);

    engine::GameObject& camera = clips->gameObject();
    engine::GameObject& claw = Child(camera.transform(), "Claw", {0, 0, 0.5f});
    auto controller = std::make_shared<engine::AnimatorController>("Claw");
    controller->AddLayer("Base").AddState(std::string(kClawState));
    auto& animator = claw.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    auto& scratch = claw.AddComponent<engine::SpriteRenderer>();
    scratch.SetEnabled(false);  // shown by the effect
    auto& effect = camera.AddComponent<PlayAni>();
    effect.animation = &animator;
    engine::Ref<engine::ParticleSystem>* debris[] = {&effect.debris1, &effect.debris2, &effect.debris3};
    for (size_t i = 0; i < 3; ++i) {
        auto& particles =
            Child(claw.transform(), "Debris" + std::to_string(i + 1)).AddComponent<engine::ParticleSystem>();
        particles.main.playOnAwake = false;  // played by the effect
        *debris[i] = &particles;
    }
}

}  // namespace

void PlaceMapSceneEffects(const MapSceneEffectLinks& links) {
    if (!links.player || !links.fpsCamHolder || !links.fpsCamera || !links.controller || !links.infraVision ||
        !links.gui || !links.qte)
        throw std::invalid_argument("the map scene's effects need every link");
    PlaceShakes(links);
    PlaceInfravision(links);
    PlaceBokeh(links);
    PlaceClaw(links);
}

}  // namespace content
