#include "content/code/ui/tutorial_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/data/string_label.h"
#include "game/ui/tutorial/arrow_animator.h"
#include "game/ui/tutorial/menu_tutorial_controller.h"
#include "game/ui/tutorial/tutorial_element.h"
#include "game/ui/tutorial/tutorial_elements_holder.h"
#include "game/ui/widgets/ui_floating_element.h"

namespace content {
namespace {

constexpr const char* kBlendShader = "Tutorial/Blend";
constexpr float kShortClipSeconds = 0.35f;
constexpr float kLongClipSeconds = 0.7f;
constexpr float kBelowScreenY = -2.2f;  // under the interface camera's view
constexpr int kMenuBubbles = 4;
constexpr int kIngameBubbles = 5;          // hints 0 to 4 of the HUD's lessons
constexpr float kBubbleHalfWidth = 0.35f;  // interface units

// Bubble rest positions by position id, in the menu camera's units (half
// the view's height is 1). Ids without a use in the menus stay at the centre.
const std::vector<engine::Vector3> kMenuPositions = {
    {0.0f, 0.35f, 0},    // 0 the daily-reward calendar
    {0.85f, -0.2f, 0},   // 1 the weapon page's button on the main page
    {0, 0, 0},           // 2
    {0.6f, -0.35f, 0},   // 3 the first gun's price button
    {0.5f, 0.1f, 0},     // 4 the main-contract mode
    {-0.5f, 0.1f, 0},    // 5 the prey mode
    {-0.5f, -0.2f, 0},   // 6 the hunter mode
    {0.0f, 0.45f, 0},    // 7 the boss mode
    {0.5f, -0.2f, 0},    // 8 the daily-hunt mode
    {0, 0, 0},           // 9
    {-1.2f, -0.45f, 0},  // 10 the bounties cloud
    {0, 0, 0},           // 11
    {-0.6f, -0.45f, 0},  // 12 the items cloud
    {0.85f, -0.35f, 0},  // 13 the play buttons
    {-0.9f, -0.45f, 0},  // 14 the daily-missions cloud
};
// In-mission ids 5 to 20 are those of the HUD's lessons; 7, 11 and 15 are
// offsets from the item or move button the hint is placed under.
const std::vector<engine::Vector3> kIngamePositions = {
    {0, 0.4f, 0},       // 0 the move lesson
    {-0.8f, 0.1f, 0},   // 1 the zoom button
    {0.8f, 0.1f, 0},    // 2 the zoom knob
    {0, -0.4f, 0},      // 3 aiming
    {0, 0, 0},          // 4
    {0.3f, 0.35f, 0},   // 5 infravision and the QTE taps
    {0, 0, 0},          // 6
    {0.25f, 0.05f, 0},  // 7 beside an item button
    {0, 0, 0},          // 8
    {0, 0, 0},          // 9
    {0, -0.45f, 0},     // 10 the boost lesson's tap to go on
    {0.2f, 0.15f, 0},   // 11 above the move-left button
    {0.35f, 0, 0},      // 12 zooming in with the knob
    {0.35f, 0, 0},      // 13 zooming out with the knob
    {0.55f, -0.1f, 0},  // 14 the shoot button
    {-0.2f, 0.15f, 0},  // 15 above the move-right button
    {0, 0, 0},          // 16
    {0, 0.2f, 0},       // 17 the loading screen's objective
    {0, -0.1f, 0},      // 18 the loading screen's target colours
    {-0.3f, 0.55f, 0},  // 19 under the objective line
    {-0.3f, 0.5f, 0},   // 20 the mission timer
};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name, int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = name;
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
        engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// Every copy shares the pictures, as copies of one asset do.
const std::shared_ptr<engine::Sprite>& BubblePicture() {
    static const auto picture = Picture("TutorialCloud", 256, 128);
    return picture;
}
const std::shared_ptr<engine::Sprite>& ArrowPicture() {
    static const auto picture = Picture("TutorialArrow", 64, 96);
    return picture;
}

// The body slides between below the screen and its rest position and calls
// "AnimationEnded" at the end.
engine::SharedClip SlideClip(const std::string& name, float seconds, float fromY, float toY) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
    clip->SetCurve("Holder", engine::TransformProperty::LocalPositionY,
                   engine::AnimationCurve::EaseInOut(0, fromY, seconds, toY));
    clip->AddEvent(seconds, "AnimationEnded");
    return clip;
}

void AddClips(engine::Animation& player) {
    player.SetPlayAutomatically(false);
    player.AddClip(SlideClip("TutorialSlideInUp", kShortClipSeconds, kBelowScreenY, 0), "TutorialSlideInUp");
    player.AddClip(SlideClip("TutorialSlideOutDown", kShortClipSeconds, 0, kBelowScreenY),
                   "TutorialSlideOutDown");
    player.AddClip(SlideClip("TutorialSlideInUpLong", kLongClipSeconds, kBelowScreenY, 0),
                   "TutorialSlideInUpLong");
    player.AddClip(SlideClip("TutorialSlideOutDownLong", kLongClipSeconds, 0, kBelowScreenY),
                   "TutorialSlideOutDownLong");
}

// The arrow slides in from one slide length away; the bob goes out and back once per period.
ArrowAnimator& BuildArrow(engine::GameObject& bubble) {
    engine::GameObject& object = Child(bubble, "Arrow");
    auto& arrow = object.AddComponent<ArrowAnimator>();
    engine::GameObject& sprite = Child(object, "Sprite");
    auto& face = sprite.AddComponent<engine::SpriteRenderer>();
    face.SetSprite(ArrowPicture());
    arrow.arrowTr = &sprite.transform();
    arrow.arrowSR = &face;
    arrow.showCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    arrow.oscilateCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    arrow.oscilateCurve.postWrapMode = engine::CurveWrapMode::Loop;
    object.SetActive(false);
    return arrow;
}

engine::Transform& EdgePoint(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
    engine::GameObject& point = Child(parent, name);
    point.transform().SetLocalPosition(at);
    return point.transform();
}

TutorialElement& BuildBubble(engine::GameObject& root, int index, bool withClips) {
    engine::GameObject& object = Child(root, "Element" + std::to_string(index));
    auto& bubble = object.AddComponent<TutorialElement>();
    if (withClips) {
        auto& player = object.AddComponent<engine::Animation>();
        AddClips(player);
        bubble._animation = &player;
    }
    engine::GameObject& body = Child(object, "Holder");
    bubble.holder = body;
    engine::GameObject& floating = Child(body, "Floating");
    auto& fit = floating.AddComponent<UIFloatingElement>();
    // Re-adjusted for every step, so it must stay.
    fit.destroyAfterAdjust = false;
    fit.autoAdjust = false;
    fit.leftAdjustTr = &EdgePoint(floating, "LeftEdge", {-kBubbleHalfWidth, 0, 0});
    fit.rightAdjustTr = &EdgePoint(floating, "RightEdge", {kBubbleHalfWidth, 0, 0});
    bubble.floatingElement = &fit;
    Child(floating, "Cloud").AddComponent<engine::SpriteRenderer>().SetSprite(BubblePicture());
    engine::GameObject& text = Child(floating, "Text");
    text.AddComponent<engine::TextMesh>();
    text.AddComponent<engine::MeshRenderer>();
    bubble.label = &text.AddComponent<StringLabel>();
    bubble.arrowMaxLeft = &EdgePoint(floating, "ArrowMaxLeft", {-kBubbleHalfWidth, 0, 0});
    bubble.arrowMaxRight = &EdgePoint(floating, "ArrowMaxRight", {kBubbleHalfWidth, 0, 0});
    bubble.arrowMaxTop = &EdgePoint(floating, "ArrowMaxTop", {0, 0.15f, 0});
    bubble.arrowMaxBottom = &EdgePoint(floating, "ArrowMaxBottom", {0, -0.15f, 0});
    bubble.arrow = &BuildArrow(object);
    body.SetActive(false);
    return bubble;
}

TutorialElementsHolder& BuildHolder(engine::GameObject& root, int bubbles, bool withClips,
                                    const std::vector<engine::Vector3>& positions) {
    auto& holder = root.AddComponent<TutorialElementsHolder>();
    for (int i = 0; i < bubbles; ++i) holder.element.emplace_back(&BuildBubble(root, i, withClips));
    holder.tutorialElementPositions = positions;
    return holder;
}

engine::Renderer& Overlay(engine::GameObject& root, const std::string& name) {
    engine::GameObject& object = Child(root, name);
    auto& quad = object.AddComponent<engine::MeshRenderer>();
    quad.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find(kBlendShader)));
    object.SetActive(false);
    return quad;
}

void BuildMenuTutorial(engine::GameObject& root) {
    auto& controller = root.AddComponent<MenuTutorialController>();
    controller.elementsHolder = &BuildHolder(root, kMenuBubbles, true, kMenuPositions);
}

void BuildIngameElements(engine::GameObject& root) {
    TutorialElementsHolder& holder = BuildHolder(root, kIngameBubbles, false, kIngamePositions);
    holder.blendShader = engine::Shader::Find(kBlendShader);
    holder.zoomBlend = &Overlay(root, "ZoomBlend");
    holder.aimBlend = &Overlay(root, "AimBlend");
}

}  // namespace

void RegisterTutorialTemplates() {
    // A transparent tint over the whole view.
    engine::Shader::Register({kBlendShader, 3000, {{"Queue", "Transparent"}}, {}});
    engine::Resources::RegisterTemplate("Tutorial/MenuTutorialController", &BuildMenuTutorial);
    engine::Resources::RegisterTemplate("Tutorial/TutorialElementsInGame", &BuildIngameElements);
}

static const ContentRegistration kTutorial{"tutorial", &RegisterTutorialTemplates};

}  // namespace content
