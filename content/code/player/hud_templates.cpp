// The in-game GUI of a mission: the root with its HUD, post-game page, blend
// quad and stun flash; the HUD with its eleven numbered elements, the scope
// overlay and its curves, the item hint animations, the lessons' anchors and
// the layout switcher; the pool of off-screen arrows; and the health bar and
// target arrow that the enemies carry.

#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/data/string_label.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/arrow_pointer.h"
#include "game/player/hud/curtain_resize.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/hud/gameplay_gui_setup.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/hud/hp_bar.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/hud/item_usage_tutorial.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/ui/tutorial/tutorial_positioner.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"

namespace content {
namespace {

constexpr int kIndicatorPool = 8;  // the most off-screen arrows shown at once
// The layers the touch router reads a widget's role from: pressed only, the
// finger held until it lifts (the move buttons), or the finger's movement
// handed over as a drag (the zoom knob).
constexpr int kPressedLayer = 12;
constexpr int kMovementLayer = 13;
constexpr int kHeldLayer = 23;
constexpr float kButtonSide = 1.0f;           // HUD units; the HUD camera shows 8 units from top to bottom
constexpr float kGUICameraHalfHeight = 4.0f;  // so the HUD's elements, placed within 3.6 of the middle, show

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
    engine::GameObject& child = engine::GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(local);
    return child;
}

std::shared_ptr<engine::Material> Material() {
    return std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
}

AlphaPulseSpriteRenderer& Sprite(engine::GameObject& object) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    auto& pulse = object.AddComponent<AlphaPulseSpriteRenderer>();
    pulse._renderer = engine::Ref<engine::SpriteRenderer>(sprite);
    return pulse;
}

template <class E, class Button = GameGUIButton>
E& Element(engine::Transform& parent, const std::string& name, engine::Vector3 at,
           int layer = kPressedLayer) {
    engine::GameObject& object = Child(parent, name, at);
    object.SetLayer(layer);
    auto& element = object.AddComponent<E>();
    element.alphaController = engine::Ref<AlphaPulse>(Sprite(object));
    if constexpr (std::is_base_of_v<GUIElementBtn, E> || std::is_same_v<GUIElementKnob, E>) {
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        collider.size = {kButtonSide, kButtonSide};
        element.btnCollider = engine::Ref<engine::Collider2D>(collider);
    }
    element.button = engine::Ref<AbstractButton>(object.AddComponent<Button>());
    return element;
}

StringLabel& Label(engine::GameObject& object) {
    object.AddComponent<engine::TextMesh>();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    return object.AddComponent<StringLabel>();
}

// The tapping-finger hint over an item button, off until a lesson shows it.
// Its clip loops; the clip's events fade the finger in and out.
ItemUsageTutorial& ItemHint(GUIElement& button) {
    engine::GameObject& count = Child(button.transform(), "Count", {0.3f, -0.3f, 0});
    StringLabel& realAmount = Label(count);
    engine::GameObject& object = Child(button.transform(), "UsageHint");
    object.SetActive(false);
    auto& hint = object.AddComponent<ItemUsageTutorial>();
    hint.realAmountLabel = engine::Ref<StringLabel>(realAmount);
    hint.amount = engine::Ref<StringLabel>(Label(Child(object.transform(), "Count", {0.3f, -0.3f, 0})));
    hint.clickAlphaController = engine::Ref<AlphaPulse>(Sprite(Child(object.transform(), "Finger")));
    auto& animation = object.AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("ItemUsage", 1.0f, engine::WrapMode::Loop);
    clip->AddEvent(0, "FadeIn");
    clip->AddEvent(0.6f, "FadeOut");
    animation.SetPlayAutomatically(false);  // the hint plays its clip itself when shown
    animation.SetClip(clip);
    hint._animation = engine::Ref<engine::Animation>(animation);
    return hint;
}

// The anchors the lessons place their hints under, on the item and move buttons.
void LessonAnchors(engine::GameObject& root, GUIElement* const* elements) {
    auto& anchors = root.AddComponent<TutorialPositionersHolder>();
    const std::pair<const char*, int> named[] = {{"crystalBulletBtn", 0},
                                                 {"stunGrenadeBtn", 1},
                                                 {"batteryBtn", 2},
                                                 {"moveLeftBtn", 3},
                                                 {"moveRightBtn", 4}};
    for (const auto& [name, element] : named) {
        engine::GameObject& anchor = Child(elements[element]->transform(), name);
        anchors.tutorialPositions.Add(name, &anchor.AddComponent<TutorialPositioner>());
    }
}

// Two layouts of the same places: the reload button pressed while aiming, or
// out of the aiming reader with a wide press area.
void LayoutSwitcher(engine::GameObject& root, GameGUI& hud, GUIElement& reload) {
    auto& setup = root.AddComponent<GameplayGUISetup>();
    setup.gameGUI = engine::Ref<GameGUI>(hud);
    setup.col2d = engine::Ref<engine::BoxCollider2D>(*reload.GetComponent<engine::BoxCollider2D>());
    for (int no = 0; no < 2; ++no) {
        GameplayGUISetup::GUISettings layout;
        layout.no = no;
        layout.methodToRun = no == 0 ? "ShowBulletAmount" : "HideBulletAmount";
        for (const auto& element : hud.elements)
            layout.guiElements.push_back({element->transform().position()});
        setup.settingsGUI.push_back(std::move(layout));
    }
}

void BuildHud(engine::GameObject& root) {
    auto& hud = root.AddComponent<GameGUI>();
    engine::Transform& at = root.transform();
    engine::GameObject& moves = Child(at, "MoveButtons");
    hud.moveButtons = engine::Ref<engine::GameObject>(moves);
    // The element array in number order.
    GUIElement* elements[] = {
        // The boost buttons are the HUD's own buttons, which a QTE locks again for the tutorial.
        &Element<GUIElementBtn, GameGUIButton>(at, "CrystalBullet", {4.2f, -1.2f, 10}),
        &Element<GUIElementBtn, GameGUIButton>(at, "StunGrenade", {4.2f, -2.2f, 10}),
        &Element<GUIElementBtn, GameGUIButton>(at, "PowerRecharger", {4.2f, -3.2f, 10}),
        &Element<GUIElementMoveBtn, GameMoveButton>(moves.transform(), "MoveLeft", {-5.4f, -3.4f, 10},
                                                    kHeldLayer),
        &Element<GUIElementMoveBtn, GameMoveButton>(moves.transform(), "MoveRight", {-3.6f, -3.4f, 10},
                                                    kHeldLayer),
        &Element<GUIElementZoomBtn>(at, "Zoom", {5.4f, 0.6f, 10}),
        &Element<GUIElementShootBtn>(at, "Shoot", {5.2f, -3.2f, 10}),
        &Element<GUIElementReloadBtn>(at, "Reload", {3.4f, -3.4f, 10}),
        &Element<GUIElementBtn, InGameButton>(at, "Infravision", {-5.4f, 2.6f, 10}),
        &Element<GUIElementBtn, InGameButton>(at, "Pause", {5.6f, 3.4f, 10}),
        &Element<GUIElementKnob, ZoomKnob>(at, "ZoomKnob", {5.4f, -0.8f, 10}, kMovementLayer),
    };
    auto& knob = *elements[10]->GetComponent<ZoomKnob>();
    knob.collider = engine::Ref<engine::Collider2D>(*elements[10]->GetComponent<engine::BoxCollider2D>());
    for (GUIElement* element : elements) hud.elements.emplace_back(*element);
    hud.crystalBulletFake = engine::Ref<ItemUsageTutorial>(ItemHint(*elements[0]));
    hud.rechargerFake = engine::Ref<ItemUsageTutorial>(ItemHint(*elements[2]));
    LessonAnchors(root, elements);
    LayoutSwitcher(root, hud, *elements[7]);
    // The warm-up's first pose: the view over the scope, from the player's place.
    hud.preRenderPos = engine::Ref<engine::Transform>(Child(at, "PreRenderPos", {0, 0, -10}).transform());
    auto& zoom = static_cast<GUIElementZoomBtn&>(*elements[5]);
    hud.zoomBtn = engine::Ref<GUIElementZoomBtn>(zoom);
    zoom.itemActivate = engine::Ref<AlphaPulseSpriteRenderer>(Sprite(Child(zoom.transform(), "QueuedZoom")));

    engine::GameObject& scope = Child(at, "Scope", {1000, 1000, 1000});
    hud.scope = engine::Ref<engine::GameObject>(scope);
    engine::GameObject& scopeGUI = Child(scope.transform(), "ScopeGUI");
    Sprite(scopeGUI);
    hud.scopeGUI = engine::Ref<engine::Transform>(scopeGUI.transform());
    // Both scale curves run 1 -> 0 and the blend 0 -> 1: the animations read
    // their progress back from the scale as if it were linear.
    hud.scopeScaleInCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    hud.scopeScaleOutCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    hud.scopeBlendCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::GameObject& blend = Child(at, "ScopeBlend", {0, 0, 2});
    auto& follower = blend.AddComponent<GUIFollow>();
    follower.blendMat = Material();
    hud.scopeBlendFollow = engine::Ref<GUIFollow>(follower);
}

void BuildIndicators(engine::GameObject& root) {
    auto& indicators = root.AddComponent<IndicatorsSystem>();
    indicators.yLagFix = 0.5f;
    for (int i = 0; i < kIndicatorPool; ++i) {
        engine::GameObject& arrow = Child(root.transform(), "Indicator" + std::to_string(i));
        Sprite(arrow);
        auto& indicator = arrow.AddComponent<EnemyIndicator>();
        indicator.edgebuffer = 48;
        indicators.indicators.emplace_back(indicator);
        arrow.SetActive(false);
    }
}

// The objective line's curtain, spanning the objective text and the pause
// button (element 9), with the timer below it.
void BuildCurtain(engine::Transform& at, GUIController& gui, const GameGUI& hud) {
    engine::GameObject& label = Child(at, "Objective", {-2.5f, 3.6f, 10});
    label.AddComponent<engine::TextMesh>();
    label.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    gui.objectiveText = engine::Ref<StringLabel>(label.AddComponent<StringLabel>());
    engine::GameObject& curtain = Child(at, "ObjectiveCurtain", {0, 3.6f, 10.5f});
    curtain.SetActive(false);  // wired before it takes its parts
    curtain.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(Material());
    auto& resize = curtain.AddComponent<CurtainResize>();
    resize.text = label.GetComponent<engine::TextMesh>();
    resize.PauseO = engine::Ref<engine::GameObject>(hud.elements[9]->gameObject());
    resize.Timer = engine::Ref<engine::GameObject>(Child(at, "Timer", {0, 3, 10}));
    curtain.SetActive(true);
}

void BuildInGameGUI(engine::GameObject& root) {
    auto& gui = root.AddComponent<GUIController>();
    // The HUD camera: it looks along +z at the HUD, which lies 10 units ahead,
    // and turns a finger's screen point into the HUD point the widgets are found at.
    auto& camera = Child(root.transform(), "GUICamera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kGUICameraHalfHeight;
    engine::GameObject& hud = Child(root.transform(), "GameGUI");
    BuildHud(hud);
    gui.gameGUI = engine::Ref<engine::GameObject>(hud);
    engine::GameObject& post = Child(root.transform(), "PostGameGUI");
    post.SetActive(false);
    gui.postGameGUI = engine::Ref<engine::GameObject>(post);
    engine::GameObject& pause = Child(root.transform(), "MiniPause");
    pause.SetActive(false);
    gui.miniPause = engine::Ref<engine::GameObject>(pause);
    engine::GameObject& blend = Child(root.transform(), "GUIBlend", {0, 0, 1});
    auto& blendRenderer = blend.AddComponent<engine::MeshRenderer>();
    blendRenderer.SetSharedMaterial(Material());
    gui.guiBlend = engine::Ref<engine::Renderer>(blendRenderer);
    blend.SetActive(false);
    engine::GameObject& flash = Child(root.transform(), "StunFlash", {0, 0, 1});
    auto& flashRenderer = flash.AddComponent<engine::MeshRenderer>();
    flashRenderer.SetSharedMaterial(Material());
    flashRenderer.SetEnabled(false);
    gui.flashBG = engine::Ref<engine::MeshRenderer>(flashRenderer);
    // A hard white flash that fades out over the first half.
    gui.stunFlashCurve = engine::AnimationCurve::Linear(0, 1, 0.5f, 0);
    // Rounds left in the magazine, beside the reload button.
    gui.currentAmmo = engine::Ref<StringLabel>(Label(Child(hud.transform(), "Ammo", {3.4f, -2.8f, 10})));
    BuildIndicators(Child(root.transform(), "Indicators"));
    const GameGUI& hudGUI = *hud.GetComponent<GameGUI>();
    auto boost = [&](int element) {
        return engine::Ref<GameGUIButton>(
            *hudGUI.elements[static_cast<size_t>(element)]->GetComponent<GameGUIButton>());
    };
    gui.crystalBulletButton = boost(0);
    gui.stunGrenadeButton = boost(1);
    gui.powerRechargerButton = boost(2);
    BuildCurtain(root.transform(), gui, hudGUI);
}

void BuildHPBar(engine::GameObject& root) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    for (const char* name : {"Divider1", "Divider2"}) Child(root.transform(), name).SetActive(false);
    auto& bar = root.AddComponent<HPBar>();
    bar.barRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
    bar.multiplier = 0.02f;
    bar.Setup();
}

void BuildTargetArrow(engine::GameObject& root) {
    auto& arrow = root.AddComponent<ArrowPointer>();
    engine::GameObject& sprite = Child(root.transform(), "Arrow");
    arrow.pulseRenderer = engine::Ref<AlphaPulse>(Sprite(sprite));
    arrow.arrowTr = engine::Ref<engine::Transform>(sprite.transform());
    arrow.oscilateCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 0.25f);
    arrow.oscilateCurve.postWrapMode = engine::CurveWrapMode::PingPong;
}

void RegisterHudTemplates() {
    engine::Resources::RegisterTemplate("InGameGUI", &BuildInGameGUI);
    engine::Resources::RegisterTemplate("HPBar", &BuildHPBar);
    engine::Resources::RegisterTemplate("TargetArrow", &BuildTargetArrow);
}

}  // namespace

static const ContentRegistration kHudTemplates{"player-hud", &RegisterHudTemplates};

}  // namespace content
