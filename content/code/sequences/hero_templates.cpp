// The hero models' content: the normal and underwater body templates
// ("HeroBodyNormal", "HeroBodyUnderwater"), the in-mission hero ("HeroAim")
// with one whole-body aim clip per gun model 1..14, and the post-game hero
// ("PostGameHero", "PostGameHeroLose") with its "slow_mo_action" pose clip and
// weapon holders, and the results page's diver ("PostGameHeroUnderwater").
//
// Each aim clip sweeps the spine from aiming up at its start to aiming down
// at its end; the guns differ in how far forward the hands hold them.

#include "content/code/sequences/hero_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/sequences/hero.h"
#include "game/sequences/hero_aim.h"
#include "game/sequences/hero_body.h"

namespace content {
namespace {

constexpr int kGunModels = Hero::kGunModels;
constexpr float kAimClipSeconds = 1;
constexpr float kPoseClipSeconds = 1;

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = engine::GameObject::Create(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

void BuildBody(engine::GameObject& root, float shoulderHeight) {
    auto& body = root.AddComponent<HeroBody>();
    auto& animation = root.AddComponent<engine::Animation>();
    animation.SetPlayAutomatically(false);
    body.anim = &animation;
    engine::GameObject& spine = Child(root, "Spine");
    spine.transform().SetLocalPosition({0, shoulderHeight, 0});
    engine::GameObject& hands = Child(spine, "Hands");
    hands.transform().SetLocalPosition({0.1f, 0, 0.35f});
    body.mesh = &root.AddComponent<engine::SkinnedMeshRenderer>();
}

// The spine pitches through the hero's sweep.
engine::SharedClip AimClip(int modelNumber) {
    auto clip = std::make_shared<engine::AnimationClip>(HeroAimClipName(modelNumber), kAimClipSeconds);
    clip->SetCurve("Spine", engine::TransformProperty::LocalEulerAnglesX, HeroAimPitch(kAimClipSeconds));
    const float reach = 0.3f + 0.01f * static_cast<float>(modelNumber);  // longer guns further out
    clip->SetCurve("Spine/Hands", engine::TransformProperty::LocalPositionZ,
                   engine::AnimationCurve::Constant(0, kAimClipSeconds, reach));
    return clip;
}

void BuildHeroAim(engine::GameObject& root) {
    root.SetActive(false);
    auto& hero = root.AddComponent<HeroAim>();
    hero.normalBody = engine::Resources::LoadTemplate("HeroBodyNormal");
    hero.underwaterBody = engine::Resources::LoadTemplate("HeroBodyUnderwater");
    hero.maxAngle = kHeroAimTopDegrees;
    hero.minAngle = kHeroAimBottomDegrees;
    for (int model = 1; model <= kGunModels; ++model) hero.aimClips.push_back(AimClip(model));
    hero.aimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    root.SetActive(true);
}

// One fourteenth of the pose clip per gun group, each its own stance.
engine::SharedClip PoseClip() {
    auto clip = std::make_shared<engine::AnimationClip>("slow_mo_action", kPoseClipSeconds);
    clip->SetCurve("Spine", engine::TransformProperty::LocalEulerAnglesY,
                   engine::AnimationCurve::Linear(0, -20, kPoseClipSeconds, 20));
    return clip;
}

void BuildPostGameHero(engine::GameObject& root) {
    root.SetActive(false);
    BuildBody(root, 1.45f);
    auto& hero = root.AddComponent<Hero>();
    auto* animation = root.GetComponent<engine::Animation>();
    animation->AddClip(PoseClip(), "slow_mo_action");
    hero.playerModelAnimation = animation;
    engine::GameObject& hands = root.transform().Find("Spine/Hands")->gameObject();
    for (int model = 1; model <= kGunModels; ++model) {
        engine::GameObject& holder = Child(hands, "WeaponHolder" + std::to_string(model));
        hero.weaponTransforms[static_cast<size_t>(model - 1)] = &holder.transform();
    }
    root.SetActive(true);
}

void RegisterHeroTemplates() {
    engine::Resources::RegisterTemplate("HeroBodyNormal",
                                        [](engine::GameObject& root) { BuildBody(root, 1.45f); });
    engine::Resources::RegisterTemplate("HeroBodyUnderwater",
                                        [](engine::GameObject& root) { BuildBody(root, 1.3f); });
    engine::Resources::RegisterTemplate("HeroAim", &BuildHeroAim);
    // The results page's hunter: the win pose, the lose pose (the same rig, held
    // apart so a changed result rebuilds it) and the diver of underwater maps.
    engine::Resources::RegisterTemplate("PostGameHero", &BuildPostGameHero);
    engine::Resources::RegisterTemplate("PostGameHeroLose", &BuildPostGameHero);
    engine::Resources::RegisterTemplate("PostGameHeroUnderwater",
                                        [](engine::GameObject& root) { BuildBody(root, 1.3f); });
}

}  // namespace

static const ContentRegistration kHeroTemplates{"sequences-hero", &RegisterHeroTemplates};

}  // namespace content
