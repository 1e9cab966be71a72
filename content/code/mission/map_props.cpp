#include "content/code/mission/map_props.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"
#include "game/core/animated_scene_object.h"
#include "game/core/animation_timer.h"
#include "game/core/animator_helper.h"
#include "game/core/time_manager.h"
#include "game/fx/effects/animated_texture_offsets.h"
#include "game/fx/effects/beams_rotate.h"
#include "game/fx/effects/bokeh.h"
#include "game/fx/effects/bokeh_manager.h"
#include "game/fx/effects/render_cubemap.h"
#include "game/fx/infra/green_night_vision.h"
#include "game/fx/infra/infra_object.h"
#include "game/fx/infra/mat_anim_infra_object.h"
#include "game/fx/infra/particle_scene_object.h"
#include "game/fx/scene/cleaner.h"
#include "game/fx/scene/lightmap_setter.h"
#include "game/fx/scene/render_queue.h"
#include "game/fx/scene/replacement_shader_handler.h"
#include "game/fx/scene_object.h"
#include "game/fx/shake/handheld_noise_shake.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"

namespace content {
namespace {

using engine::Vector3;

// The boulders' share of the map's baked lightmap (scale x, scale y, offset x, offset y).
constexpr int kSceneryLightmap = 0;
const engine::Vector4 kBoulderLightmap{0.25f, 0.25f, 0.5f, 0.25f};
// See-through props draw after the opaque ground and bodies (2000) and the
// default transparent queue (3000), water first, light shafts over it.
constexpr int kWaterQueue = 3001;
constexpr int kShaftQueue = 3002;
// Into the death clip (clip seconds): the view jolts as the claw strikes.
constexpr float kStrikeJolts[] = {0.15f, 0.2f, 0.25f};

engine::GameObject& Child(engine::Transform& parent, const std::string& name, Vector3 localPosition = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

std::shared_ptr<engine::Material> MaterialOf(const char* shader) {
    std::shared_ptr<engine::Shader> found = engine::Shader::Find(shader);
    if (!found) throw std::invalid_argument(std::string("a map scene needs the shader \"") + shader + "\"");
    return std::make_shared<engine::Material>(std::move(found));
}

// A flat quad of `width` by `length` metres in the object's x-z plane,
// facing up, its texture once across.
std::shared_ptr<engine::Mesh> Quad(const std::string& name, float width, float length) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    const float x = width / 2;
    const float z = length / 2;
    mesh->SetVertices({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}});
    mesh->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

engine::MeshRenderer& Shape(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// A rounded boulder or bush: the unit sphere scaled to `size` metres.
engine::MeshRenderer& Lump(engine::Transform& parent, const std::string& name, Vector3 at, Vector3 size,
                           std::shared_ptr<engine::Material> material) {
    engine::GameObject& object = Child(parent, name, at + Vector3{0, size.y * 0.4f, 0});
    object.transform().SetLocalScale(size);
    return Shape(object, engine::PrimitiveMesh(engine::PrimitiveType::Sphere), std::move(material));
}

// Three boulders lit by one baked lightmap: the first carries the placement,
// the second copies it as infravision's template, the third is given it.
void PlaceBoulders(engine::Transform& props, float ground) {
    auto stone = MaterialOf("Standard");
    engine::MeshRenderer& first = Lump(props, "Boulder1", {-14, ground, 24}, {2.4f, 1.5f, 2.0f}, stone);
    first.lightmapIndex = kSceneryLightmap;
    first.lightmapScaleOffset = kBoulderLightmap;
    auto& pattern = first.gameObject().AddComponent<InfraObject>();
    pattern.isTemplate = true;
    engine::MeshRenderer& second =
        Lump(props, "Boulder2", {-16.5f, ground, 25.5f}, {1.4f, 0.9f, 1.2f}, stone);
    second.gameObject().AddComponent<InfraObject>().templateRenderer = &first;
    engine::MeshRenderer& third = Lump(props, "Boulder3", {17, ground, 31}, {1.8f, 1.2f, 1.6f}, stone);
    auto& lightmap = third.gameObject().AddComponent<LightmapSetter>();
    lightmap.lightmapSource = LightmapSetter::LightmapSettingsSource::Other;
    lightmap.lightmapSettings = {kSceneryLightmap, kBoulderLightmap};
    // The scene builder may swap a boulder's mesh or material.
    for (engine::MeshRenderer* boulder : {&first, &second, &third})
        boulder->gameObject().AddComponent<SceneObject>().Setup();
}

// Bushes (weed under water) hide while infravision is on, so the animals
// behind them show.
void PlaceCover(engine::Transform& props, float ground, bool underwater) {
    auto leaves = MaterialOf("Standard");
    const char* name = underwater ? "Weed" : "Bush";
    const Vector3 places[] = {{-9, ground, 19}, {11, ground, 22}, {3, ground, 27}};
    for (size_t i = 0; i < std::size(places); ++i) {
        engine::MeshRenderer& cover =
            Lump(props, name + std::to_string(i + 1), places[i], {1.6f, 1.1f, 1.6f}, leaves);
        cover.gameObject().AddComponent<InfraObject>().disableOnInfra = true;
    }
}

// A pond (the light's ripple on the sea floor under water) whose texture
// scrolls, drawn after the ground; its material also shows the probe's bake.
engine::MeshRenderer& PlaceWater(engine::Transform& props, float ground, bool underwater) {
    engine::GameObject& object = underwater ? Child(props, "Caustics", {0, ground + 0.05f, 20})
                                            : Child(props, "Pond", {-24, ground + 0.02f, 32});
    const float width = underwater ? 30.0f : 14.0f;
    const float length = underwater ? 30.0f : 9.0f;
    engine::MeshRenderer& water = Shape(object, Quad(object.name(), width, length), MaterialOf("Standard"));
    auto& scroll = object.AddComponent<AnimatedTextureOffsets>();
    scroll.offsetSpeed = underwater ? engine::Vector2{0.013f, 0.007f} : engine::Vector2{0.004f, 0.002f};
    scroll.fps = 12;
    object.AddComponent<RenderQueue>().queue = kWaterQueue;
    object.AddComponent<MatAnimInfraObject>();
    return water;
}

// Shafts of light from above, one material for all, turning slowly about the
// vertical (0.05 degrees a frame).
void PlaceLightShafts(engine::Transform& props, float ground) {
    engine::GameObject& shafts = Child(props, "LightShafts", {6, ground, 36});
    shafts.AddComponent<BeamsRotate>().axis = {0, 0.05f, 0};
    auto light = MaterialOf("Standard");
    auto mesh = Quad("LightShaft", 1.5f, 14);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& beam =
            Child(shafts.transform(), "Shaft" + std::to_string(i + 1), {static_cast<float>(i - 1) * 3, 7, 0});
        // Stood upright and leaning a little, as light through a gap does.
        beam.transform().SetLocalRotation(engine::Quaternion::Euler(80, static_cast<float>(i) * 40, 0));
        Shape(beam, mesh, light);
        beam.AddComponent<RenderQueueShared>().queue = kShaftQueue;
    }
}

// A looping "Sway" clip that rocks its object `degrees` each way about one
// axis and back, once every `seconds`.
engine::SharedClip SwayClip(float seconds, engine::TransformProperty axis, float degrees) {
    auto clip = std::make_shared<engine::AnimationClip>("Sway", seconds, engine::WrapMode::Loop);
    clip->SetCurve("", axis,
                   engine::AnimationCurve({{0, 0, 0, 0},
                                           {seconds / 4, degrees, 0, 0},
                                           {seconds * 3 / 4, -degrees, 0, 0},
                                           {seconds, 0, 0, 0}}));
    return clip;
}

// A legacy player that starts the clip by itself when its object comes on.
engine::Animation& PlayerOf(engine::GameObject& object, engine::SharedClip clip) {
    auto& animation = object.AddComponent<engine::Animation>();
    animation.AddClip(clip, clip->name());
    animation.SetClip(std::move(clip));
    animation.SetPlayAutomatically(true);
    return animation;
}

// Reeds by the pond (kelp under water) that sway on a looping clip at the
// Global timeline's pace.
void PlaceSwayingPlants(engine::Transform& props, float ground, bool underwater) {
    engine::GameObject& plants = Child(props, underwater ? "Kelp" : "Reeds",
                                       underwater ? Vector3{-12, ground, 30} : Vector3{-18, ground, 28});
    plants.transform().SetLocalScale({0.6f, 2.2f, 0.6f});
    Shape(plants, engine::PrimitiveMesh(engine::PrimitiveType::Sphere), MaterialOf("Standard"));
    engine::Animation& animation =
        PlayerOf(plants, SwayClip(3, engine::TransformProperty::LocalEulerAnglesZ, 6));
    auto& follower = plants.AddComponent<AnimatedSceneObject>();
    follower.anim = &animation;
    follower.clipName = "Sway";
    follower.Setup();
}

// A bough over the clearing (a sea fan on the sea floor) rocking in the wind
// or the current; its clip, whichever plays, keeps the Global timeline's pace.
void PlaceBough(engine::Transform& props, float ground, bool underwater) {
    engine::GameObject& bough =
        Child(props, underwater ? "SeaFan" : "Bough",
              underwater ? Vector3{-5, ground + 0.6f, 24} : Vector3{10, ground + 4.5f, 18});
    bough.transform().SetLocalScale(underwater ? Vector3{0.08f, 1.2f, 1.0f} : Vector3{3.5f, 0.25f, 0.25f});
    Shape(bough, engine::PrimitiveMesh(engine::PrimitiveType::Sphere), MaterialOf("Standard"));
    const auto axis = underwater ? engine::TransformProperty::LocalEulerAnglesX
                                 : engine::TransformProperty::LocalEulerAnglesZ;
    auto& follower = bough.AddComponent<AnimationTimer>();
    follower.timeline = TimeManager::Timelines::Global;
    follower.anim = &PlayerOf(bough, SwayClip(underwater ? 5.0f : 4.0f, axis, underwater ? 8.0f : 3.0f));
}

// Birds circling high over the clearing (a shoal of fish over the sea floor).
// They are game, as the animals are: their animator runs on the Enemy
// timeline, so the kill camera's and the QTE's slow motion slows them too.
void PlaceCircling(engine::Transform& props, float ground, bool underwater) {
    engine::GameObject& flock = Child(props, underwater ? "Shoal" : "Flock",
                                      underwater ? Vector3{8, ground + 4, 34} : Vector3{-4, ground + 28, 60});
    const float radius = underwater ? 3.0f : 9.0f;
    const Vector3 body = underwater ? Vector3{0.08f, 0.12f, 0.3f} : Vector3{0.5f, 0.08f, 0.25f};
    auto look = MaterialOf("Standard");
    constexpr int kCount = 3;
    for (int i = 0; i < kCount; ++i) {
        // Spread round the circle, each heading along it.
        const float bearing = static_cast<float>(i) * 360 / kCount;
        const engine::Quaternion around = engine::Quaternion::Euler(0, bearing, 0);
        engine::GameObject& one =
            Child(flock.transform(), (underwater ? "Fish" : "Bird") + std::to_string(i + 1),
                  around * Vector3{0, 0, radius});
        one.transform().SetLocalRotation(engine::Quaternion::Euler(0, bearing + 90, 0));
        one.transform().SetLocalScale(body);
        Shape(one, engine::PrimitiveMesh(engine::PrimitiveType::Sphere), look);
    }
    const float seconds = underwater ? 14.0f : 20.0f;  // once round
    const float rate = 360 / seconds;
    auto clip = std::make_shared<engine::AnimationClip>("Circle", seconds, engine::WrapMode::Loop);
    clip->SetCurve("", engine::TransformProperty::LocalEulerAnglesY,
                   engine::AnimationCurve({{0, 0, rate, rate}, {seconds, 360, rate, rate}}));
    auto controller = std::make_shared<engine::AnimatorController>(flock.name());
    controller->AddLayer("Base").AddState("Circle", clip);
    auto& animator = flock.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    auto& follower = flock.AddComponent<AnimatorHelper>();
    follower.timeline = TimeManager::Timelines::Enemy;
    follower._animator = &animator;
}

// Dust drifting in the light shafts (bubbles rising under water), paused
// while the Global timeline stops.
engine::ParticleSystem& PlaceDrift(engine::Transform& props, float ground, bool underwater) {
    engine::GameObject& object = Child(props, underwater ? "Bubbles" : "Dust", {6, ground + 1, 36});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.main.startLifetime = 6;
    particles.main.startSpeed = underwater ? 0.6f : 0.1f;
    particles.main.startSize = underwater ? 0.04f : 0.02f;
    particles.main.maxParticles = 40;
    particles.emission.rateOverTime = 5;
    auto& renderer = object.AddComponent<engine::ParticleSystemRenderer>();
    renderer.SetSharedMaterial(MaterialOf("Standard"));
    auto& follower = object.AddComponent<ParticleSceneObject>();
    follower._renderer = &renderer;
    follower.particle = &particles;
    return particles;
}

// The probe beside the stand bakes its surroundings into the water's look
// when asked; the game's own flow never bakes.
void PlaceEnvironmentProbe(engine::Transform& props, float ground, engine::MeshRenderer& water) {
    engine::GameObject& probe = Child(props, "EnvironmentProbe", {0, ground + 2, 10});
    auto& bake = probe.AddComponent<RenderCubemap>();
    bake.cubemap = std::make_shared<engine::Cubemap>(64, engine::TextureFormat::RGB24, false);
    bake.tr = &probe.transform();
    bake.cubemapToEquirectangularMaterial = MaterialOf("Hidden/CubemapToEquirectangular");
    bake.equirectangularWidth = 128;
    bake.equirectangularHeight = 64;
    bake.iterations = 3;
    bake.radius = 30;
    bake.blurMaterial = MaterialOf("Hidden/MenuBlur");
    bake.fakeMat = water.material();  // the water's own instance, the one its scroll moves
    bake.enviCamTransform = &Child(props, "EnvironmentCamera").transform();
}

// The bokeh the manager lists, just before the first-person camera; it stays
// still unless switched on.
void PlaceBokehDots(BokehManager& manager, engine::Camera& fpsCamera) {
    engine::GameObject& object = Child(fpsCamera.transform(), "BokehDots", {0, 0, 1});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.main.startSpeed = 0;
    particles.main.maxParticles = 24;
    object.AddComponent<engine::ParticleSystemRenderer>().SetSharedMaterial(MaterialOf("Standard"));
    auto& bokeh = object.AddComponent<Bokeh>();
    bokeh.particles = &particles;
    bokeh.size = 0.05f;
    bokeh.alpha = 0.6f;
    manager.bokehs.emplace_back(&bokeh);
}

// The first-person camera's infravision looks: the replacement shader for the
// objects tagged "InfravisionOn" and the green night vision, both left off.
void PlaceCameraLooks(engine::Camera& fpsCamera) {
    engine::GameObject& camera = fpsCamera.gameObject();
    camera.AddComponent<ReplacementShaderHandler>().replacementShader =
        engine::Shader::Find("Effects/InfravisionReplacement");
    camera.AddComponent<GreenNightVision>().SetEnabled(false);
}

// The dying view: a hand-held drift of its rotation, and jolts of its place
// as the claw strikes, called by the death clip.
void PlaceDeathCameraShakes(const QTEManager& qte) {
    const QTEDeathPart* death = qte.deathPart.Get();
    engine::Animation* clips = death != nullptr ? death->deathAnimation.Get() : nullptr;
    const engine::SharedClip clip = clips != nullptr ? clips->GetClip(QTEDeathPart::kDeathClip) : nullptr;
    if (!clip) throw std::invalid_argument("the QTE rig lacks its death camera's clip");
    engine::GameObject& camera = clips->gameObject();
    auto& drift = camera.AddComponent<ShakeCam>();
    drift.type = HandheldNoiseShake::NoiseType::Rotation;
    drift.rotationShakeSpeed = 60;
    drift.rotationShakeRange = {1.5f, 1.5f, 0.5f};
    auto& jolt = camera.AddComponent<ShakeCamera>();
    jolt.type = HandheldNoiseShake::NoiseType::Position;
    jolt.positionShakeSpeed = 2000;
    jolt.positionShakeRange = {0.08f, 0, 0.05f};  // metres; the clip owns the height
    // The map's copy of the clip gains the jolts; the rig's own stays as it is.
    auto jolted = std::make_shared<engine::AnimationClip>(*clip);
    for (const float at : kStrikeJolts) jolted->AddEvent(at, "Moved");
    clips->AddClip(jolted, std::string(QTEDeathPart::kDeathClip));
    clips->SetClip(jolted);
}

}  // namespace

void PlaceMapProps(const MapPropLinks& links) {
    if (!links.fpsCamera || !links.bokeh || !links.qte)
        throw std::invalid_argument("the map scene's props need every link");
    engine::GameObject& props = engine::GameObject::Create("Props");
    // Each prop takes what it copies or registers when the whole set comes on.
    props.SetActive(false);
    props.AddComponent<Cleaner>();
    const float ground = links.groundHeight;
    PlaceBoulders(props.transform(), ground);
    PlaceCover(props.transform(), ground, links.underwater);
    engine::MeshRenderer& water = PlaceWater(props.transform(), ground, links.underwater);
    PlaceLightShafts(props.transform(), ground);
    PlaceSwayingPlants(props.transform(), ground, links.underwater);
    PlaceBough(props.transform(), ground, links.underwater);
    PlaceCircling(props.transform(), ground, links.underwater);
    PlaceDrift(props.transform(), ground, links.underwater);
    PlaceEnvironmentProbe(props.transform(), ground, water);
    props.SetActive(true);
    PlaceBokehDots(*links.bokeh, *links.fpsCamera);
    PlaceCameraLooks(*links.fpsCamera);
    PlaceDeathCameraShakes(*links.qte);
}

}  // namespace content
