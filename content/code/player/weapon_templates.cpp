// The gun models, one per gun group: the weapon with its animator, the
// animator wrapper, the receivers of the animator's calls and events, its
// sounds, barrel, put-down animation, gun-view camera with its scoped places,
// magazines and scope pivots; the muzzle particles; the post-game page's
// display model of each group and the gun page's placeholder; and the scope
// models. The shot clip's muzzle-flash event reaches the gun's root, whose
// relay hands it to the flash at the muzzle.

#include <memory>
#include <string>
#include <utility>

#include "content/code/content_registration.h"
#include "content/code/menus/gun_page.h"
#include "content/code/menus/gun_upgrade_clips.h"
#include "content/code/player/gun_bullet.h"
#include "content/code/player/weapon_animator_controller.h"
#include "content/code/sequences/hero_templates.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/animation_event_receiver.h"
#include "game/menus/gun_preview.h"
#include "game/player/weapon.h"
#include "game/player/weapon/event_receiver.h"
#include "game/player/weapon/muzzle_flash_animate.h"
#include "game/player/weapon/scope.h"
#include "game/player/weapon/weapon_animator.h"
#include "game/player/weapon/weapon_effects.h"
#include "game/player/weapon/weapon_event_receiver.h"
#include "game/player/weapon/weapon_magazines.h"
#include "game/player/weapon/weapon_muzzle_flash.h"
#include "game/player/weapon/weapon_shoot_helper.h"
#include "game/sequences/bullet_controller.h"
#include "game/sequences/hero_aim.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"

namespace content {
namespace {

constexpr int kGunGroups = 14;
constexpr int kScopeModels = 6;  // the scope ids of the gun table
constexpr float kShotSoundSeconds = 1.2f;
constexpr float kReloadSoundSeconds = 2.5f;  // the bolt sound is its tail
constexpr float kBoltSoundAt = 1.9f;
constexpr float kZoomSoundSeconds = 0.4f;
constexpr float kPutDownSeconds = 0.5f;
constexpr float kMuzzleParticleSeconds = 0.3f;
constexpr int kScopeSizes = 4;
constexpr float kAimClipSeconds = 1;
constexpr int kFlashPixels = 64;
constexpr float kFlashPixelsPerUnit = 640;  // a flash 0.1 m across
constexpr float kFlashLightRange = 3;
constexpr float kFlashLightIntensity = 2;
const engine::Color kFlashColour{1, 0.8f, 0.45f, 1};

// The flash at the muzzle: a sprite and a warm point light, both off until
// a shot shows them for one moment. Every gun shares the picture.
MuzzleFlashAnimate& BuildMuzzleFlash(engine::GameObject& holder) {
    static const std::shared_ptr<engine::Sprite> picture = [] {
        auto texture = std::make_shared<engine::Texture2D>(kFlashPixels, kFlashPixels);
        texture->name = "MuzzleFlash";
        auto sprite = engine::Sprite::Create(
            texture, engine::Rect{0, 0, static_cast<float>(kFlashPixels), static_cast<float>(kFlashPixels)},
            engine::Vector2(0.5f, 0.5f), kFlashPixelsPerUnit);
        sprite->name = "MuzzleFlash";
        return sprite;
    }();
    engine::GameObject& flash = engine::GameObject::Create("MuzzleFlash");
    flash.transform().SetParent(&holder.transform(), false);
    auto& sprite = flash.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(picture);
    sprite.SetEnabled(false);
    auto& animate = flash.AddComponent<MuzzleFlashAnimate>();
    engine::GameObject& lamp = engine::GameObject::Create("MuzzleLight");
    lamp.transform().SetParent(&flash.transform(), false);
    auto& light = lamp.AddComponent<engine::Light>();
    light.color = kFlashColour;
    light.intensity = kFlashLightIntensity;
    light.range = kFlashLightRange;
    light.SetEnabled(false);
    animate.light = &light;
    return animate;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 localPosition) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// The gun camera moves closer to the eyepiece for larger scopes.
void BuildGunCamera(engine::GameObject& root, Weapon& weapon, WeaponEffects& effects) {
    engine::GameObject& holder = Child(root, "GunCamHolder", engine::Vector3::zero());
    effects.gunCamHolder = &holder.transform();
    engine::GameObject& camera = Child(holder, "GunViewCamera", engine::Vector3::zero());
    auto& view = camera.AddComponent<engine::Camera>();
    view.depth = 1;  // drawn over the world
    view.clearFlags = engine::CameraClearFlags::Depth;
    weapon.gunViewCamera = &view;
    for (int size = 0; size < kScopeSizes; ++size) {
        const float back = 0.01f * static_cast<float>(size);
        WeaponEffects::ZoomAnimPosHelper places;
        places.unzoomed =
            &Child(root, "Unzoomed" + std::to_string(size), engine::Vector3::zero()).transform();
        places.zoomed = &Child(root, "Zoomed" + std::to_string(size), {0, 0.06f, 0.05f - back}).transform();
        places.startScale = 0.8f - 0.05f * static_cast<float>(size);
        effects.zoomHelpers.push_back(places);
    }
}

void BuildPutDown(engine::GameObject& root, WeaponEffects& effects) {
    auto& putDown = root.AddComponent<engine::Animation>();
    putDown.SetPlayAutomatically(false);
    putDown.SetClip(std::make_shared<engine::AnimationClip>("PutGunDown", kPutDownSeconds,
                                                            engine::WrapMode::ClampForever));
    effects.putGunDownAnimation = &putDown;
}

void BuildMagazines(engine::GameObject& root) {
    auto& magazines = root.AddComponent<WeaponMagazines>();
    magazines.Normal = &Child(root, "MagazineNormal", {0, -0.04f, 0.1f});
    magazines.Water = &Child(root, "MagazineWater", {0, -0.04f, 0.1f});
}

engine::AudioSource& Sound(engine::GameObject& root, const char* name, float seconds) {
    engine::GameObject& holder = engine::GameObject::Create(name);
    holder.transform().SetParent(&root.transform(), false);
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.SetClip(engine::AudioClip::Create(name, seconds));
    source.SetPlayOnAwake(false);
    return source;
}

void BuildGun(engine::GameObject& root) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(WeaponAnimatorController());
    auto& wrapper = root.AddComponent<WeaponAnimator>();
    wrapper.animator = &animator;
    auto& weapon = root.AddComponent<Weapon>();
    weapon.weaponAnimator = &wrapper;
    root.AddComponent<WeaponEventReceiver>().controller = &weapon;
    root.AddComponent<EventReceiver>().controller = &weapon;
    weapon.fovCurve = engine::AnimationCurve({{0, 0}, {1, 1}});

    auto& effects = root.AddComponent<WeaponEffects>();
    weapon.weaponEffects = &effects;
    effects.shootAS = &Sound(root, "ShootSound", kShotSoundSeconds);
    effects.reloadAS = &Sound(root, "ReloadSound", kReloadSoundSeconds);
    effects.zoomAS = &Sound(root, "ZoomSound", kZoomSoundSeconds);
    weapon.boltActionSoundSample = kBoltSoundAt;
    engine::GameObject& barrelEnd = Child(root, "BarrelEnd", {0, 0.02f, 0.9f});
    effects.barrelEnd = &barrelEnd.transform();
    // The flash's holder at the muzzle names the gun's own bullet.
    auto& flash =
        Child(barrelEnd, "MuzzleFlashHolder", engine::Vector3::zero()).AddComponent<WeaponMuzzleFlash>();
    flash.bullet = &BuildGunBullet(flash.gameObject());
    root.AddComponent<AnimationEventReceiver>().script = &BuildMuzzleFlash(flash.gameObject());
    BuildGunCamera(root, weapon, effects);
    BuildPutDown(root, effects);
    BuildMagazines(root);

    auto& mounts = root.AddComponent<WeaponShootHelper>();
    weapon.weaponShootHelper = &mounts;
    for (size_t slot = 0; slot < mounts.scopePivot.size(); ++slot) {
        engine::GameObject& pivot = engine::GameObject::Create("ScopePivot" + std::to_string(slot));
        pivot.transform().SetParent(&root.transform(), false);
        // Larger scopes sit further back on the rail.
        pivot.transform().SetLocalPosition({0, 0.06f, -0.02f * static_cast<float>(slot)});
        mounts.scopePivot[slot] = &pivot.transform();
    }
}

// A short burst at the muzzle, started by the shot.
void BuildMuzzleParticles(engine::GameObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.main.duration = kMuzzleParticleSeconds;
    particles.main.loop = false;
    particles.main.playOnAwake = false;
    particles.main.startLifetime = kMuzzleParticleSeconds;
}

void BuildScope(engine::GameObject& root) {
    auto& scope = root.AddComponent<Scope>();
    engine::GameObject& glass = engine::GameObject::Create("FakeGlass");
    glass.transform().SetParent(&root.transform(), false);
    auto& glassRenderer = glass.AddComponent<engine::MeshRenderer>();
    auto& fade = glass.AddComponent<AlphaPulseMeshRenderer>();
    fade.meshRenderer = &glassRenderer;
    fade.useColorProp = false;  // the glass shader reads "_Alpha" from the property block
    fade.InitProperties();
    scope.alphaManager = &fade;
    glass.SetActive(false);
    scope.fakeGlass = &glass;
    engine::GameObject& top = engine::GameObject::Create("AddonTop");
    top.transform().SetParent(&root.transform(), false);
    top.transform().SetLocalPosition({0, 0.04f, 0});
    scope.addonTop = &top.transform();
    scope.effectsHolder = &root.transform();
}

// The parts every display model has, the gun page's placeholder included:
// the mesh node the clips move, its scope slots and holders, and the barrel.
GunPreview& BuildDisplayFrame(engine::GameObject& root, engine::GameObject& model) {
    auto& preview = root.AddComponent<GunPreview>();
    for (auto [name, field] : {std::pair{"Weapon", &GunPreview::hierarchyWeaponName},
                               std::pair{"Rig", &GunPreview::hierarchyArmatureName}}) {
        engine::GameObject& node = engine::GameObject::Create(name);
        node.transform().SetParent(&model.transform(), false);
        preview.*field = &node.transform();
    }
    engine::GameObject& barrel = engine::GameObject::Create("BarrelEnd");
    barrel.transform().SetParent(&root.transform(), false);
    barrel.transform().SetLocalPosition({0, 0.05f, 0.9f});
    preview.barrelEnd = &barrel.transform();
    for (std::size_t slot = 0; slot < preview.scopeSlots.size(); ++slot) {
        engine::GameObject& pivot = engine::GameObject::Create("ScopeSlot" + std::to_string(slot));
        pivot.transform().SetParent(&root.transform(), false);
        pivot.transform().SetLocalPosition({0, 0.06f, -0.02f * static_cast<float>(slot)});
        preview.scopeSlots[slot] = &pivot.transform();
    }
    for (auto [name, field] : {std::pair{"ScopeInHolder", &GunPreview::scopeInHolder},
                               std::pair{"ScopeOutHolder", &GunPreview::scopeOutHolder}}) {
        engine::GameObject& holder = engine::GameObject::Create(name);
        holder.transform().SetParent(preview.scopeSlots[0].Get(), false);
        preview.*field = &holder.transform();
    }
    return preview;
}

// The display model also serves the hero models: the holder the first-person
// weapon hangs from, the muzzle the kill-cam bullet leaves, and the gun's
// share of the hero's aim clip: the model and the holder held at the hero's
// eyes and pitched through the same sweep as the body, so the first-person
// gun and camera hanging from the holder look where the hero aims.
void BuildDisplayGun(engine::GameObject& root, int gunID) {
    engine::GameObject& model = engine::GameObject::Create("Model");
    model.transform().SetParent(&root.transform());
    GunPreview& preview = BuildDisplayFrame(root, model);
    preview.gunID = gunID;
    preview.weaponRenderer = &model.AddComponent<engine::MeshRenderer>();
    engine::GameObject& holder = engine::GameObject::Create("WeaponHolder");
    holder.transform().SetParent(&root.transform(), false);
    preview.weaponHolder = &holder.transform();
    auto& aim = root.AddComponent<engine::Animation>();
    aim.SetPlayAutomatically(false);
    auto clip = std::make_shared<engine::AnimationClip>(HeroAimClipName(gunID), kAimClipSeconds);
    for (const char* part : {"Model", "WeaponHolder"}) {
        clip->SetCurve(part, engine::TransformProperty::LocalPositionY,
                       engine::AnimationCurve::Constant(0, kAimClipSeconds, kHeroEyeHeight));
        clip->SetCurve(part, engine::TransformProperty::LocalEulerAnglesX, HeroAimPitch(kAimClipSeconds));
    }
    aim.AddClip(std::move(clip), HeroAimClipName(gunID));
    preview.aimAnimation = &aim;
    AddModelUpgradeClips(root);
}

// What the gun page shows of a gun whose model has not loaded: the frame
// without a mesh, so the page's staging and upgrades work on it alike.
void BuildPlaceholderGun(engine::GameObject& root) {
    engine::GameObject& model = engine::GameObject::Create("Model");
    model.transform().SetParent(&root.transform());
    BuildDisplayFrame(root, model);
    AddModelUpgradeClips(root);
}

void RegisterWeaponTemplates() {
    engine::Resources::RegisterTemplate(kGunPlaceholderModel, &BuildPlaceholderGun);
    for (int gunID = 1; gunID <= kGunGroups; ++gunID) {
        const std::string number = std::to_string(gunID);
        engine::Resources::RegisterTemplate("Weapon" + number + "Prefab", &BuildGun);
        engine::Resources::RegisterTemplate(
            "PostGameWeapon" + number, [gunID](engine::GameObject& root) { BuildDisplayGun(root, gunID); });
    }
    for (const char* particles :
         {"ShotParticle", "ShotParticleZoom", "ShotParticleUnderwater", "ShotParticleUnderwaterZoom"}) {
        engine::Resources::RegisterTemplate(particles, &BuildMuzzleParticles);
    }
    for (int scopeID = 1; scopeID <= kScopeModels; ++scopeID) {
        engine::Resources::RegisterTemplate("Scope" + std::to_string(scopeID) + "/Scope", &BuildScope);
    }
}

}  // namespace

static const ContentRegistration kWeaponTemplates{"weapon", &RegisterWeaponTemplates};

}  // namespace content
