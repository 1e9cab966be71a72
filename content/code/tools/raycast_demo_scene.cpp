/*
 * Assembles the raycast demo in code: a shooter with camera and weapons, a canvas of readouts, a
 * registry, and targets of three kinds (skinned mesh, rigid mesh, plain collider).
 * RegisterRayCastDemo first registers the templates and sound clips and then the scene, because
 * the scene's builders load those resources by name. BuildRayCastDemo creates the registry first
 * and the targets last. The functions outside the anonymous namespace offer the same registry,
 * targets, box mesh and projectile set-up to other callers.
 */
#include "content/code/tools/raycast_demo_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/shot/creature_body.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/destroy_after.h"
#include "game/player/weapon/muzzle_flash_animate.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/tools/raycast/demo_target.h"
#include "game/tools/raycast/demo_zone_tags.h"
#include "game/tools/raycast/drc_sticker.h"
#include "game/tools/raycast/projectile.h"
#include "game/tools/raycast/quorrel.h"
#include "game/tools/raycast/ui_manager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Used for the camera and for the targets' positions alike, so the boxes are centred level with
// the view.
constexpr float kEyeHeight = 1.6f;
constexpr int kIgnoreRaycastLayer = 2;
// The projectiles' layer stays out of the registry's obstacle ray.
constexpr int kRegistryMask = engine::Physics::DefaultRaycastLayers & ~(1 << Projectile::kProjectileLayer);
// A demo body: small enough to cast against quickly, with bones and both zones.
constexpr CreatureShape kDemoBody{24, 16, 8, 3.0f, 0.5f, 0.2f, 2, 3};

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = Vector3::zero()) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    // Set after parenting, so the position is relative to the parent.
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::Text& Label(GameObject& canvas, const char* name, const char* text) {
    GameObject& label = Child(canvas, name);
    label.AddComponent<engine::RectTransform>();
    auto& shown = label.AddComponent<engine::Text>();
    shown.text = text;
    return shown;
}

// The clip carries a length and a wrap mode but no curves: it gives a state its timing and moves
// nothing.
std::shared_ptr<engine::AnimationClip> LoopClip(const char* name, float seconds) {
    return std::make_shared<engine::AnimationClip>(name, seconds, engine::WrapMode::Loop);
}

// The shooter's controller: one looping "Fire" state a shot restarts, and "speed".
std::shared_ptr<const engine::AnimatorController> ShooterController() {
    auto controller = std::make_shared<engine::AnimatorController>("DemoShooter");
    controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    controller->AddLayer("Base").AddState("Fire", LoopClip("Fire", kDemoFireSeconds));
    return controller;
}

// Gives the menu's animator a "visible" parameter that code can set, and one state to be in.
std::shared_ptr<const engine::AnimatorController> SideMenuController() {
    auto controller = std::make_shared<engine::AnimatorController>("DemoSideMenu");
    controller->AddParameter("visible", engine::AnimatorControllerParameterType::Bool);
    controller->AddLayer("Base").AddState("Panel", LoopClip("Panel", 1));
    return controller;
}

// A burst that plays once and takes its copy away when it is over: every
// shot of a demo leaves one, and nothing else removes them.
void Effect(GameObject& root, float seconds) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.main.duration = seconds;
    particles.main.loop = false;
    particles.main.startLifetime = seconds;
    root.AddComponent<DestroyAfter>().waitTIme = seconds;
}

// Runs at the end of Templates, after the hit, blood and explosion effects and the hit clip are
// registered, so the lookups inside these builders find them.
void Projectiles() {
    engine::Resources::RegisterTemplate(kDemoBulletTemplate, [](GameObject& root) {
        root.AddComponent<engine::SphereCollider>().radius = 0.05f;
        Child(root, "Model").AddComponent<engine::MeshRenderer>().SetEnabled(false);
        auto& bullet = root.AddComponent<Projectile>();
        // The bullet and the grenade share the Projectile component and differ in their settings:
        // the bullet is given hit and blood effects, the grenade an explosion and a sound.
        bullet.destroyProjectile = true;
        bullet.hitPS = engine::Resources::LoadTemplate(kDemoHitTemplate);
        bullet.bloodPS = engine::Resources::LoadTemplate(kDemoBloodTemplate);
    });
    engine::Resources::RegisterTemplate(kDemoGrenadeTemplate, [](GameObject& root) {
        root.AddComponent<engine::SphereCollider>().radius = 0.1f;
        Child(root, "Model").AddComponent<engine::MeshRenderer>().SetEnabled(false);
        auto& grenade = root.AddComponent<Projectile>();
        grenade.spawnExplosionPS = true;
        grenade.explosionPS = engine::Resources::LoadTemplate(kDemoExplosionTemplate);
        grenade.hit = engine::Resources::LoadAsset<engine::AudioClip>(kDemoHitClip);
    });
}

void Templates() {
    engine::Resources::RegisterAsset(kDemoHitClip, engine::AudioClip::Create("hit", 0.8f));
    engine::Resources::RegisterAsset(kDemoAutogunClip, engine::AudioClip::Create("autogun", 1.0f));
    engine::Resources::RegisterAsset(kDemoShotgunClip, engine::AudioClip::Create("shotgun", 0.6f));
    engine::Resources::RegisterTemplate(kDemoHitTemplate, [](GameObject& root) { Effect(root, 0.3f); });
    engine::Resources::RegisterTemplate(kDemoBloodTemplate, [](GameObject& root) { Effect(root, 0.5f); });
    engine::Resources::RegisterTemplate(kDemoExplosionTemplate, [](GameObject& root) { Effect(root, 1.0f); });
    engine::Resources::RegisterTemplate(kDemoStickerTemplate, [](GameObject& root) {
        // The stickers have a mesh but no collider, so marks left on a target do not stop later
        // physics rays.
        root.AddComponent<engine::MeshFilter>().SetSharedMesh(
            engine::PrimitiveMesh(engine::PrimitiveType::Sphere));
        root.AddComponent<engine::MeshRenderer>();
        root.AddComponent<DRCSticker>().destroyAfter = 10;
    });
    Projectiles();
}

// Kept apart from the scene builder so that BuildRayCastDemoRegistry can create the registry
// alone.
void Registry() {
    GameObject& registry = GameObject::Create("DRCS");
    auto& drcs = registry.AddComponent<DRCS>();
    drcs.mask = kRegistryMask;
}

void Canvas() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // These four labels are not handed to a component here; only their object names tell them
    // apart, so renaming one can break a lookup by name.
    Label(canvas, "FireType", "RayCast");
    Label(canvas, "PassingWalls", "No");
    Label(canvas, "RaycastDistance", "100");
    Label(canvas, "DebugTimeConsole", "");
    Child(canvas, "Crosshair").AddComponent<engine::Image>();
    GameObject& menu = Child(canvas, "PanelSideMenu");
    menu.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SideMenuController());

    GameObject& console = Child(canvas, "Console");
    auto& read = console.AddComponent<UIManager>();
    // The manager holds these labels by position, HitObject at 0 and Tag at 10. A field inserted
    // in the middle shifts the ones after it, so keep the order in step with the code that fills
    // them.
    for (const char* field : {"HitObject", "Renderer", "Shape", "Point", "Normal", "Distance", "Barycentric",
                              "TextureCoordinates", "Triangle", "ObjectType", "Tag"}) {
        read.labels.emplace_back(Label(console, field, "---"));
    }
    read.closestBone = Label(console, "ClosestBone", "---");
    read.multiHitsConsole = Label(console, "HitList", "");
    read.ui_deltaTime = Label(console, "DeltaTime", "");
    GameObject& light = Child(console, "MTLight");
    light.AddComponent<engine::Image>();
    read.mt_State = Label(light, "MTState", "");
}

void Shooter() {
    GameObject& player = GameObject::Create("Player");
    // The shooter's own controller goes on the ignored layer, since the view's rays start at the
    // eye, which is part of the player.
    player.SetLayer(kIgnoreRaycastLayer);
    player.AddComponent<engine::CharacterController>();
    player.AddComponent<engine::Animator>().SetRuntimeAnimatorController(ShooterController());
    // Two sources sit on one object, one looping and one not. They are passed to the shooter by
    // reference below, as a lookup by type could not tell them apart.
    auto& autogun = player.AddComponent<engine::AudioSource>();
    autogun.SetClip(engine::Resources::LoadAsset<engine::AudioClip>(kDemoAutogunClip));
    autogun.SetLoop(true);
    autogun.SetPlayOnAwake(false);
    auto& shotgun = player.AddComponent<engine::AudioSource>();
    shotgun.SetClip(engine::Resources::LoadAsset<engine::AudioClip>(kDemoShotgunClip));
    shotgun.SetPlayOnAwake(false);

    GameObject& eye = Child(player, "Main Camera", {0, kEyeHeight, 0});
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    GameObject& muzzle = Child(eye, "Muzzle", {0.2f, -0.2f, 0.8f});
    muzzle.AddComponent<engine::MeshRenderer>().SetEnabled(false);
    muzzle.AddComponent<MuzzleFlashAnimate>();
    // Both launch points are children of the eye, so they follow the view: bullets leave from the
    // right of it, grenades from the left.
    GameObject& bulletPos = Child(eye, "BulletPos", {0.2f, -0.2f, 0.9f});
    GameObject& grenadePos = Child(eye, "GrenadePos", {-0.2f, -0.2f, 0.9f});

    auto& shooter = player.AddComponent<Quorrel>();
    shooter.fireRates = {1, 5, 2};  // a pass of "Fire", five passes, two seconds
    shooter.createStickObject = true;
    shooter.spawnBloodParticles = true;
    // Two of the skinned targets carry this group id; the third is in "other", which is not listed
    // here.
    shooter.groupsIDs = {"default"};
    ArmDemoProjectiles(shooter, bulletPos.transform(), grenadePos.transform());
    // The references are set after the clips and loop flags, so the sources are ready when the
    // shooter gets them.
    shooter.autogunSource = autogun;
    shooter.shotgunSource = shotgun;
    shooter.hitPS = engine::Resources::LoadTemplate(kDemoHitTemplate);
    shooter.bloodPS = engine::Resources::LoadTemplate(kDemoBloodTemplate);
    shooter.stickObjects = {engine::Resources::LoadTemplate(kDemoStickerTemplate)};
}

// A skinned body lying across the view, centred on `centre`, head towards +x.
void SkinnedTarget(const char* name, Vector3 centre, const char* group) {
    GameObject& root = GameObject::Create(name);
    // The body grows from the root along its z axis, which the turn of 90 degrees lays along x.
    // Moving the root back by half the length centres it: for a centre at x = 0 and a length of 3,
    // the body runs from -1.5 to 1.5.
    root.transform().SetPosition(centre - Vector3{kDemoBody.length / 2, 0, 0});
    root.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    const CreatureBody body = BuildCreatureBody(root, kDemoBody);
    // Needs the finished body, because Initialize is given the renderer that BuildCreatureBody
    // returned.
    auto& mesh = root.AddComponent<DRCMesh>();
    mesh.Initialize(body.skin, &root.transform());
    mesh.DRCGroupID = group;
    auto& zones = root.AddComponent<DemoZoneTags>();
    zones.mesh = mesh;
    // Writes one zone per triangle in the mesh's own order, so a triangle index finds its zone
    // directly. The demo body has 2 x 16 x 24 = 768 triangles; the head starts at ring 19, which
    // makes 144 of them head and 624 body.
    for (int tag : body.triangleTags) {
        zones.zones.push_back(tag == kDemoBody.headTag ? DemoZoneTags::Zone::head : DemoZoneTags::Zone::body);
    }
    root.AddComponent<DemoTarget>();
}

// A rigid box at `position`, `size` across.
void RigidTarget(const char* name, Vector3 position, float size) {
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(position);
    // The filter has its mesh before Initialize is called on the renderer below.
    root.AddComponent<engine::MeshFilter>().SetSharedMesh(DemoBoxMesh(name, size));
    auto& renderer = root.AddComponent<engine::MeshRenderer>();
    auto& organ = root.AddComponent<SRCMesh>();
    organ.Initialize(&renderer, &root.transform());
    // One tag for each of the 12 triangles of DemoBoxMesh, all in zone 0. A box with another
    // triangle count needs this number changed too.
    organ.SetTrianglesTags(std::vector<int>(12, 0));
    root.AddComponent<DemoTarget>();
}

// Adds a physics collider and no mesh, the reverse of the skinned and rigid targets, so the demo
// has objects that only a physics ray can find.
void ColliderTarget(const char* name, Vector3 position, Vector3 size) {
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(position);
    root.AddComponent<engine::BoxCollider>().size = size;
    root.AddComponent<DemoTarget>();
}

void BuildRayCastDemo() {
    Registry();
    Canvas();
    Shooter();
    BuildRayCastDemoTargets();
}

void RegisterRayCastDemo() {
    // Has to come before anything loads a template, which includes outside callers of
    // ArmDemoProjectiles.
    Templates();
    engine::SceneManager::RegisterScene(kRayCastDemoScene, BuildRayCastDemo);
}

}  // namespace

// Takes the base type so that shooters other than Quorrel can be armed the same way. The templates
// must already be registered.
void ArmDemoProjectiles(DemoShooterBase& shooter, engine::Transform& bulletPos,
                        engine::Transform& grenadePos) {
    shooter.bulletPos = bulletPos;
    shooter.bulletProjectile = engine::Resources::LoadTemplate(kDemoBulletTemplate);
    // The radius given to the shooter is twice that of the template's sphere collider, 0.1 against
    // 0.05; the grenade keeps the same ratio with 0.2 against 0.1.
    shooter.bulletRadius = 0.1f;
    shooter.bulletSpeed = 60;
    shooter.grenadePos = grenadePos;
    shooter.grenadeProjectile = engine::Resources::LoadTemplate(kDemoGrenadeTemplate);
    shooter.grenadeRadius = 0.2f;
    shooter.grenadeSpeed = 15;
}

void BuildRayCastDemoRegistry() {
    Registry();
}

void BuildRayCastDemoTargets() {
    SkinnedTarget("SkinnedTarget", {0, kEyeHeight, 10}, "default");
    // Lies beyond the wall at z = 20, so a shot from the origin reaches it only by passing through
    // the wall.
    SkinnedTarget("SkinnedTargetBehindWall", {0, kEyeHeight, 30}, "default");
    // Spans x from -7.5 to -4.5, clear of the first body, and differs from the other two in its
    // group.
    SkinnedTarget("SkinnedTargetOtherGroup", {-6, kEyeHeight, 12}, "other");
    RigidTarget("RigidTarget", {4, kEyeHeight, 10}, 1);
    // The collider is 30 wide and half a unit thick, and hides the far body from the shooter while
    // leaving the nearer targets in front.
    ColliderTarget("Wall", {0, kEyeHeight, 20}, {30, 6, 0.5f});
    ColliderTarget("Crate", {-4, kEyeHeight, 10}, {1, 1, 1});
}

// Centred on the origin with corners at plus and minus half the size, so size 1 gives 0.5 each
// way.
std::shared_ptr<engine::Mesh> DemoBoxMesh(const char* name, float size) {
    const float h = size / 2;
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
    // Two triangles a face, in the order -z, +z, -y, +y, -x, +x, wound so that (v1 − v0) × (v2 −
    // v0) points outwards, as in the creature body. Swapping two indices of a triangle would turn
    // its face inwards.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                        3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
    // The eight corners are shared between faces, so a corner gets a single normal blended from
    // the faces that meet there, not one per face.
    mesh->RecalculateNormals();
    return mesh;
}

// Constructing this object passes on the register function; the scene itself is built only when it
// is loaded.
static const ContentRegistration kRayCastDemo{"tools-raycast-demo", &RegisterRayCastDemo};

}  // namespace content
