/*
 * Builds menu widgets as trees of objects in code. Node makes and places a child, Sprite and Text
 * make it drawable, and ProgressBar and TopBar assemble such children and hand references to them
 * to the component that drives the widget. Nothing is remembered between calls, so a second call
 * on the same parent adds a second set of objects.
 */
#include "content/code/menus/menu_parts.h"

#include <memory>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/economy/energy_unlimited.h"
#include "game/menus/top_bar_controller.h"
#include "game/ui/widgets/bar_mask_new.h"

namespace content::menu_parts {
namespace {
// The experience bar starts at x -4.5 and so ends at -2.9, 0.4 short of the energy bar's start at
// -2.5; a length above 2 would make them overlap.
constexpr float kTopBarLength = 1.6f;  // local x of a full energy or experience bar's end
}  // namespace

engine::GameObject& Node(engine::Transform& parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    // Set after parenting, so `at` counts in the parent's space.
    child.transform().SetLocalPosition(at);
    return child;
}

// Each call makes a new instance, so changing one renderer's material leaves the others as they
// were.
std::shared_ptr<engine::Material> Material() {
    return std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
}

engine::SpriteRenderer& Sprite(engine::GameObject& object) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    return sprite;
}

StringLabel& Text(engine::Transform& parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject& object = Node(parent, name, at);
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    return object.AddComponent<StringLabel>();
}

// The returned component sits on "Fill", not on the holder; to move or hide the whole bar, go to
// the fill's parent.
BarMaskNew& ProgressBar(engine::Transform& parent, const std::string& name, engine::Vector3 at,
                        float length) {
    engine::GameObject& holder = Node(parent, name, at);
    engine::GameObject& fill = Node(holder.transform(), "Fill");
    Sprite(fill);
    auto& bar = fill.AddComponent<BarMaskNew>();
    bar.endPos = &Node(holder.transform(), "EndPos", {length, 0, 0}).transform();
    // The small negative z brings the cap just in front of the fill, as the camera looks along
    // positive z.
    engine::GameObject& cap = Node(holder.transform(), "BarEnd", {0, 0, -0.01f});
    Sprite(cap);
    cap.SetActive(false);  // an empty bar shows no end
    bar.barEnd = cap;
    return bar;
}

// The controller's button references are not set here; the menu scene's BuildButtons fills them in
// afterwards.
TopBarController& TopBar(engine::GameObject& panel) {
    engine::Transform& at = panel.transform();
    auto& bar = panel.AddComponent<TopBarController>();
    bar.rank = engine::Ref<StringLabel>(Text(at, "Rank", {-4.5f, 3.4f, 0}));
    bar.fakeRank = engine::Ref<StringLabel>(Text(at, "FakeRank", {-4.5f, 3.4f, 0}));
    auto& rankClip = bar.fakeRank->gameObject().AddComponent<engine::Animation>();
    rankClip.SetPlayAutomatically(false);
    auto clip = std::make_shared<engine::AnimationClip>("RankAnim", 0.5f);
    // Halfway through the 0.5 second clip. The event names its method as text, so a renamed method
    // must be changed here too.
    clip->AddEvent(0.25f, "SwapText");
    rankClip.AddClip(clip, "RankAnim");
    bar.fakeRank->gameObject().AddComponent<RankAnim>().topBar = engine::Ref<TopBarController>(bar);
    bar.rankAnimation = engine::Ref<engine::Animation>(rankClip);
    bar.energy = engine::Ref<StringLabel>(Text(at, "Energy", {-2.5f, 3.4f, 0}));
    // With unlimited energy the count gives way to the unlimited mark.
    engine::GameObject& unlimitedMark = Node(at, "EnergyUnlimitedMark", {-2.5f, 3.4f, 0});
    Sprite(unlimitedMark);
    unlimitedMark.SetActive(false);
    // The switch has an object of its own, so turning off the mark or the count does not turn it
    // off as well.
    auto& display = Node(at, "EnergyDisplay").AddComponent<EnergyUnlimited>();
    display.Unlimited = engine::Ref<engine::GameObject>(unlimitedMark);
    display.Limited = engine::Ref<engine::GameObject>(bar.energy->gameObject());
    bar.cash = engine::Ref<StringLabel>(Text(at, "Cash", {0.5f, 3.4f, 0}));
    bar.diamonds = engine::Ref<StringLabel>(Text(at, "Diamonds", {2.5f, 3.4f, 0}));
    bar.energyBar = engine::Ref<BarMaskNew>(ProgressBar(at, "EnergyBar", {-2.5f, 3.0f, 0}, kTopBarLength));
    bar.experienceBar =
        engine::Ref<BarMaskNew>(ProgressBar(at, "ExperienceBar", {-4.5f, 3.0f, 0}, kTopBarLength));
    engine::GameObject& light = Node(at, "PulseLight", {-4.5f, 3.0f, 0});
    light.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    bar.pulseLight = engine::Ref<engine::Renderer>(*light.GetComponent<engine::MeshRenderer>());
    // The main page shows the profile icon, not the arrow.
    engine::GameObject& arrow = Node(at, "BackArrow", {-6, 3.4f, 0});
    arrow.SetActive(false);
    bar.backButtonText = engine::Ref<engine::GameObject>(arrow);
    // Shares the arrow's spot and stays active while the arrow starts hidden.
    bar.backButtonXSprite = engine::Ref<engine::SpriteRenderer>(Sprite(Node(at, "BackMark", {-6, 3.4f, 0})));
    return bar;
}

}  // namespace content::menu_parts
