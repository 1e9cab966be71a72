/*
 * Adds components and child objects to parts of the rig that the caller has already made, then
 * stores the references in the caller's structures. The grading step works on a camera rig whose
 * main camera is set; the bar step grows an inactive subtree under the interface's transform and
 * returns its QTEBar. Nothing is kept between calls, so each call makes its own objects and
 * materials.
 */
#include "content/code/sequences/qte_rig_parts.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/color_grading_effect.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "game/fx/color_grading_manager.h"
#include "game/sequences/qte_bar.h"
#include "game/sequences/qte_camera.h"

namespace content {
namespace {

constexpr const char* kTapBarShader = "QTE/TapBar";  // fills along x by "_Progress"
// Below the aim ring, on the interface's plane; the bar's 0..1 runs over half a unit.
constexpr engine::Vector3 kTapBarPosition{-0.25f, -2.2f, 0};
constexpr float kTapBarHeight = 0.06f;
// A tap adds an eighth of the bar; the drain grows as the bar fills, so a full
// bar needs about five taps a second to hold.
constexpr float kClickForce = 0.125f;
constexpr float kDrainAtEmpty = 0.15f;
constexpr float kDrainAtFull = 0.3f;
constexpr engine::Color kBelowSectionColor{1, 0.35f, 0.35f, 1};

engine::GameObject& Child(engine::Transform& parent, const char* name, engine::Vector3 local = {}) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(local);
    return object;
}

}  // namespace

void BuildRigGrading(QTECamera& rig) {
    // Needs qteMainCam to be set. The effect sits on that camera's object, while its manager sits
    // on the rig's own.
    auto& effect = rig.qteMainCam->gameObject().AddComponent<engine::ColorGradingEffect>();
    auto& grading = rig.gameObject().AddComponent<LUTSystem::ColorGradingManager>();
    grading.gradingEffect = &effect;
    grading.autoSetup = true;
    rig.qteCameraGrading = &grading;
}

QTEBar& BuildTapBar(engine::Transform& gui) {
    engine::GameObject& object = Child(gui, "TapBar", kTapBarPosition);
    // Switched off before the bar component is added, so its references are wired while the object
    // is inactive.
    object.SetActive(false);
    auto& bar = object.AddComponent<QTEBar>();
    engine::GameObject& fill = Child(object.transform(), "Bar");
    fill.transform().SetLocalScale({0.5f, kTapBarHeight, 1});
    auto& sprite = fill.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find(kTapBarShader)));
    bar.barRenderer = &sprite;
    // Both section marks start at the bar's origin, since Child's default offset is zero.
    bar.passSectionStart = &Child(object.transform(), "PassSectionStart").transform();
    bar.passSectionEnd = &Child(object.transform(), "PassSectionEnd").transform();
    // One bar height lower: 0.06 below the fill, so at -2.26 under the interface.
    engine::GameObject& timer = Child(object.transform(), "TimerBar", {0, -kTapBarHeight, 0});
    timer.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default")));
    bar.timerBar = &timer.transform();
    bar.clickForce = kClickForce;
    // Halfway along, the line gives 0.225.
    bar.forceCurve = engine::AnimationCurve::Linear(0, kDrainAtEmpty, 1, kDrainAtFull);
    bar.normalColor = kBelowSectionColor;
    return bar;
}

}  // namespace content
