#include "content/code/enemy/enemy_templates.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/enemy/enemy_animator_controller.h"
#include "content/code/enemy/enemy_body.h"
#include "content/code/enemy/enemy_sound_rig.h"
#include "content/code/enemy/heart_projector.h"
#include "content/code/enemy/organ_hit_boxes.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/template_preparations.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/enemy_sounds.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/object_render_disabler.h"
#include "game/enemy/underwater_nav_point_enemy_controller.h"
#include "game/enemy/zombie_controller.h"
#include "game/player/hp_bar.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/shot/resolver/hit_boxes.h"

namespace content {
namespace {

using engine::Vector3;

engine::GameObject& Child(engine::Transform& parent, const std::string& name, Vector3 local = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(local);
    return child;
}

// An organ hit mesh: a small sphere tagged with its zone, seen only under infravision.
engine::Renderer& Organ(engine::Transform& bone, const char* zone, Vector3 local, float size) {
    engine::GameObject& organ = Child(bone, zone, local);
    organ.SetTag(zone);
    organ.transform().SetLocalScale({size, size, size});
    organ.AddComponent<engine::MeshFilter>().SetSharedMesh(
        engine::PrimitiveMesh(engine::PrimitiveType::Sphere));
    auto& renderer = organ.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    renderer.SetEnabled(false);
    return renderer;
}

// The id of a zone's name in the shipped triangle tag list ("DRCSTagsTXT"):
// the list starts "Any", "Skip", then the zones in their order.
constexpr int ZoneTag(HitBoxType zone) {
    return static_cast<int>(zone) + 1;
}
constexpr int kBodyShotTag = ZoneTag(HitBoxType::BodyShot);
constexpr int kHeadShotTag = ZoneTag(HitBoxType::HeadShot);

// Body triangles, except those held mostly by the head bone: head.
std::vector<int> BodyTags(const engine::Mesh& mesh, int headBone) {
    const std::vector<int>& triangles = mesh.triangles();
    const auto& weights = mesh.boneWeights();
    std::vector<int> tags;
    tags.reserve(triangles.size() / 3);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const engine::BoneWeight& w = weights[static_cast<size_t>(triangles[t])];
        tags.push_back(w.boneIndex0 == headBone && w.weight0 >= 0.5f ? kHeadShotTag : kBodyShotTag);
    }
    return tags;
}

// The tags are the same for every copy of a body: made once per mesh and head
// bone and copied, as a pass over some twenty thousand triangles for each
// pooled enemy would weigh on the frame that fills the pools.
std::vector<int> BodyTagsOf(const engine::Mesh& mesh, const EnemySkeleton& skeleton) {
    int headBone = -1;
    for (size_t b = 0; b < skeleton.bones.size(); ++b) {
        if (skeleton.bones[b].Get() == skeleton.head) headBone = static_cast<int>(b);
    }
    struct Made {
        std::uint64_t topology = 0;
        std::uint64_t skin = 0;
        std::vector<int> tags;
    };
    static std::map<std::pair<std::uint64_t, int>, Made> made;
    Made& entry = made[{mesh.id(), headBone}];
    if (entry.tags.empty() || entry.topology != mesh.topologyVersion() || entry.skin != mesh.skinVersion()) {
        entry = {mesh.topologyVersion(), mesh.skinVersion(), BodyTags(mesh, headBone)};
    }
    return entry.tags;
}

// The organ's triangle-exact hit mesh, of the organ's own zone.
SRCMesh& OrganHitMesh(engine::Renderer& organ, HitBoxType zone, engine::Transform& root,
                      NavPointEnemyController& controller) {
    auto& mesh = organ.gameObject().AddComponent<SRCMesh>();
    mesh.Initialize(&organ, &root);
    const size_t triangles = engine::PrimitiveMesh(engine::PrimitiveType::Sphere)->triangles().size() / 3;
    mesh.SetTrianglesTags(std::vector<int>(triangles, ZoneTag(zone)));
    mesh.hitboxType = zone;
    mesh.enemyController = &controller;
    return mesh;
}

// The kinds of the enemies table that swim (the underwater map's row of
// enemies on maps).
constexpr int kFirstSwimmerID = 17;
constexpr int kLastSwimmerID = 20;

enum class Kind { Walker, Zombie, Swimmer };

template <class Controller>
Controller& AddWalker(engine::GameObject& root) {
    auto& controller = root.AddComponent<Controller>();
    controller.acceleration = 20;
    controller.endAlertTransitionTime = 0.4f;
    return controller;
}

// A swimmer glides on when it dies for 0.285 of its 2 s death clip, slowing
// to a stop, and sinks from 0.65 of that glide, speeding up over a second.
UnderwaterNavPointEnemyController& AddSwimmer(engine::GameObject& root, engine::Transform& model) {
    auto& controller = root.AddComponent<UnderwaterNavPointEnemyController>();
    auto& death = controller.deathMoveParameters;
    death.leftDead = std::make_shared<engine::AnimationClip>("swim_death_left", 2.0f);
    death.rightDead = std::make_shared<engine::AnimationClip>("swim_death_right", 2.0f);
    death.slowDownCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    death.downAccelearionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::GameObject& bubbles = Child(model, "Bubbles", {0, 1, 1});
    bubbles.SetActive(false);
    controller.bubblesParticle = &bubbles;
    return controller;
}

NavPointEnemyController& AddController(engine::GameObject& root, engine::Transform& model, Kind kind) {
    switch (kind) {
        case Kind::Zombie:
            return AddWalker<ZombieController>(root);
        case Kind::Swimmer:
            return AddSwimmer(root, model);
        case Kind::Walker:
            break;
    }
    return AddWalker<GroundNavPointEnemyController>(root);
}

void BuildEnemy(engine::GameObject& root, int id, Kind kind) {
    root.SetTag("Enemy");
    engine::GameObject& model = Child(root.transform(), "Model");
    NavPointEnemyController& controller = AddController(root, model.transform(), kind);
    auto& properties = root.AddComponent<EnemyProperties>();
    controller.properties = &properties;
    controller.qteDistance = 12;
    controller.length = 4.5f;
    controller.killCamScaleMultiplier = 1;

    const EnemySkeleton skeleton = BuildEnemySkeleton(model.transform(), id);
    engine::GameObject& skinObject = Child(model.transform(), "Body");
    auto& skin = skinObject.AddComponent<engine::SkinnedMeshRenderer>();
    skinObject.AddComponent<ObjectRenderDisabler>().enemyController = &controller;
    skin.SetSharedMesh(EnemyBodyMesh(id));
    skin.SetBones(skeleton.bones);
    skin.SetRootBone(skeleton.root);
    skin.SetSharedMaterials({std::make_shared<engine::Material>(engine::Shader::Find("Standard"))});
    properties._renderer = &skin;
    properties.bodyMatNo = 0;

    auto& animator = model.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(kind == Kind::Swimmer ? SwimmerAnimatorController()
                                                                : EnemyAnimatorController());
    auto& wrapper = model.AddComponent<EnemyAnimatorNew>();
    wrapper.animator = &animator;
    wrapper.walkSpeed = 22;
    wrapper.runSpeed = 100;
    wrapper.walkAnimationMultiplier = kEnemyStridePerSpeed;
    wrapper.animationMultiplier = kEnemyStridePerSpeed;
    wrapper.enemyController = &controller;
    controller.enemyAnimator = &wrapper;
    BuildEnemySoundRig(root, model, wrapper, id);
    controller.dinoCenter = skeleton.chest;

    properties.organs = {&Organ(*skeleton.head, "BrainShot", {0, 0.05f, 0.3f}, 0.12f),
                         &Organ(*skeleton.chest, "HeartShot", {0, -0.15f, 0.1f}, 0.2f),
                         &Organ(*skeleton.chest, "LungShot", {0.15f, 0.05f, 0}, 0.3f)};
    for (const auto& organ : properties.organs) AddOrganHitBox(organ->gameObject(), controller);
    auto& bodyHits = skinObject.AddComponent<DRCMesh>();
    bodyHits.Initialize(&skin, &root.transform());
    bodyHits.SetTrianglesTags(BodyTagsOf(*skin.sharedMesh(), skeleton));
    bodyHits.enemyController = &controller;
    properties.skinnedMeshHitbox = &bodyHits;
    const HitBoxType organZones[] = {HitBoxType::BrainShot, HitBoxType::HeartShot, HitBoxType::LungShot};
    for (size_t i = 0; i < properties.organs.size(); ++i) {
        properties.organHitboxes.emplace_back(
            &OrganHitMesh(*properties.organs[i], organZones[i], root.transform(), controller));
    }
    properties.hitboxFocusPoints = {&Child(*skeleton.head, "HeadFocus", {0, 0, 0.3f}).transform(),
                                    &Child(*skeleton.head, "BrainFocus", {0, 0.05f, 0.3f}).transform(),
                                    &Child(*skeleton.chest, "HeartFocus", {0, -0.15f, 0.1f}).transform(),
                                    &Child(*skeleton.chest, "LungsFocus", {0.15f, 0.05f, 0}).transform()};
    PlaceHeartProjector(root);

    engine::GameObject& body = Child(root.transform(), "Probes");
    auto& movement = body.AddComponent<EnemyMovement>();
    movement.Front = &Child(body.transform(), "Front", {0, 2, 1.5f});
    movement.Back = &Child(body.transform(), "Back", {0, 2, -1.5f});
    movement.Left = &Child(body.transform(), "Left", {-0.8f, 2, 0});
    movement.Right = &Child(body.transform(), "Right", {0.8f, 2, 0});
    movement.Rotation = &Child(body.transform(), "Rotation");
    movement.sideLimit = 20;
    movement.forwardLimit = 25;
    movement.backLimit = 25;
    // The probes follow the ground under walkers only; swimmers keep their height.
    movement.GC = dynamic_cast<GroundNavPointEnemyController*>(&controller);
    controller.em = &movement;

    controller.hpBar = &Child(root.transform(), "HPBar", {0, 3.2f, 0}).AddComponent<HPBar>();
}

// BuildEnemy takes the mesh of the body id, and its hit mesh the record of that
// mesh while one is kept. Both are pure functions of the shipped body, so they
// are kept for the process: a later mission's set-up finds them made instead
// of casting the hit record again.
TemplatePreparations::Prepared PrepareEnemyBody(int bodyID) {
    static std::map<int, std::shared_ptr<const PreparedEnemyBody>> kept;
    std::shared_ptr<engine::Mesh> mesh = EnemyBodyMesh(bodyID);
    std::shared_ptr<const DRCMeshSource> hits = DRCMeshSource::Of(*mesh);
    std::shared_ptr<const PreparedEnemyBody>& entry = kept[bodyID];
    if (!entry || entry->mesh != mesh || entry->hits != hits) {
        entry =
            std::make_shared<const PreparedEnemyBody>(PreparedEnemyBody{std::move(mesh), std::move(hits)});
    }
    return entry;
}

// The template of an enemy with the body of `bodyID`, and its preparation.
void RegisterEnemy(const std::string& name, int bodyID, Kind kind) {
    engine::Resources::RegisterTemplate(
        name, [bodyID, kind](engine::GameObject& root) { BuildEnemy(root, bodyID, kind); });
    // Two steps, a light frame each: the body mesh, then the hit data cast on it.
    TemplatePreparations::Register(
        name, {[bodyID] { return TemplatePreparations::Prepared(EnemyBodyMesh(bodyID)); },
               [bodyID] { return PrepareEnemyBody(bodyID); }});
}

}  // namespace

bool IsSwimmer(int id) {
    return id >= kFirstSwimmerID && id <= kLastSwimmerID;
}

void CheckTriangleTags() {
    const auto resource = engine::Resources::LoadText(DRCS::kTagsResource);
    const std::vector<std::string> tags =
        resource ? DRCS::TagsOf(resource->text) : std::vector<std::string>();
    for (const HitBoxType zone : {HitBoxType::BodyShot, HitBoxType::HeadShot, HitBoxType::BrainShot,
                                  HitBoxType::HeartShot, HitBoxType::LungShot}) {
        const auto id = static_cast<size_t>(ZoneTag(zone));
        const std::string_view name = HitBoxes::NameOf(zone);
        if (id >= tags.size() || tags[id] != name) {
            const std::string found = id < tags.size() ? "\"" + tags[id] + "\"" : "nothing";
            throw std::runtime_error("line " + std::to_string(id + 1) + ": " + found +
                                     " where the enemies' " + "meshes carry the zone " + std::string(name));
        }
    }
}

std::string EnemyTemplateName(int id) {
    return "Enemy" + std::to_string(id);
}

void RegisterEnemyTemplates() {
    for (int id = 1; id <= kEnemyKinds; ++id) {
        const Kind kind = IsSwimmer(id) ? Kind::Swimmer : Kind::Walker;
        RegisterEnemy(EnemyTemplateName(id), id, kind);
        // The boss form is the same body; the spawner scales it up in boss missions.
        RegisterEnemy(EnemyTemplateName(id) + "Boss", id, kind);
    }
    for (int id = kFirstBossKind; id <= kLastBossKind; ++id) {
        RegisterEnemy(EnemyTemplateName(id) + "Boss", id, Kind::Walker);
    }
    for (int variant = 1; variant <= kZombieVariants; ++variant) {
        // Variants differ in proportions: each takes the body of its own seed.
        RegisterEnemy("Enemy1_" + std::to_string(variant), 100 + variant, Kind::Zombie);
    }
}

static const ContentRegistration kEnemyTemplates{"enemy", &RegisterEnemyTemplates};

}  // namespace content
