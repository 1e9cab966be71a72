// The mission scene's hit feedback: "GameTemplateHolder" with its pool of
// blood bursts and its pool of hit clouds (a label over a sprite
// background), sized for the shots of a busy moment.

#include <string>

#include "content/code/content_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/shot/resolver/game_template_holder.h"

namespace content {
namespace {

// Copied into the pools' poolCount below; the models themselves are built once per pool.
constexpr int kBloodPoolCount = 6;
constexpr int kHitCloudPoolCount = 4;

// Passing false to SetParent makes the child take its place relative to the parent instead of
// keeping its world position.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A short burst of drops, played once where a bullet enters.
engine::GameObject& BloodModel(engine::GameObject& pool) {
    engine::GameObject& model = Child(pool, "BloodBurst");
    auto& particles = model.AddComponent<engine::ParticleSystem>();
    particles.main.duration = 0.6f;
    particles.main.loop = false;
    particles.main.playOnAwake = false;
    particles.main.startLifetime = 0.5f;
    // 60 a second over 0.6 seconds makes about 36 drops; the last of them live half a second more,
    // so a burst is gone after about 1.1 seconds.
    particles.emission.rateOverTime = 60;
    // The model is only the pool's pattern, so it stays inactive under the pool object and does
    // not show in the scene.
    model.SetActive(false);
    return model;
}

engine::GameObject& HitCloudModel(engine::GameObject& pool) {
    engine::GameObject& model = Child(pool, "HitCloud");
    auto& cloud = model.AddComponent<HitInfoCloud>();
    Child(model, "BG").AddComponent<engine::SpriteRenderer>();
    engine::GameObject& text = Child(model, "Label");
    text.AddComponent<engine::TextMesh>();
    text.AddComponent<engine::MeshRenderer>();
    // The cloud keeps a direct pointer to the label component, which sits on the same object as
    // the text mesh it goes with.
    cloud.label = &text.AddComponent<StringIconLabel>();
    model.SetActive(false);
    return model;
}

void BuildGameTemplateHolder(engine::GameObject& root) {
    auto& holder = root.AddComponent<GameTemplateHolder>();
    engine::GameObject& bloodObject = Child(root, "BloodPool");
    auto& blood = bloodObject.AddComponent<BloodPool>();
    // The model is a child of the pool's own object, so the pattern the pool refers to lives as
    // long as the pool's hierarchy does.
    blood.template_ = engine::Ref<engine::GameObject>(&BloodModel(bloodObject));
    blood.poolCount = kBloodPoolCount;
    engine::GameObject& cloudObject = Child(root, "HitCloudPool");
    auto& clouds = cloudObject.AddComponent<HitCloudPool>();
    clouds.template_ = engine::Ref<engine::GameObject>(&HitCloudModel(cloudObject));
    clouds.poolCount = kHitCloudPoolCount;
    // Linked last, once both pools have their model and size.
    holder.bloodPool = &blood;
    holder.hitCloudPool = &clouds;
}

void RegisterHitFeedbackTemplates() {
    engine::Resources::RegisterTemplate("GameTemplateHolder", &BuildGameTemplateHolder);
}

// Nothing here calls the register function directly; it is handed over when this object is
// constructed during static initialisation.
const ContentRegistration kHitFeedback{"hit_feedback", &RegisterHitFeedbackTemplates};

}  // namespace
}  // namespace content
