// The in-game GUI of a mission: the root with its HUD, post-game page, blend
// quad and stun flash; the HUD with its eleven numbered elements, the
// crosshair, the zoom knob's label, the scope overlay and its curves, the
// item hint animations, the lessons' anchors and the layout switcher; the
// pool of off-screen arrows; and the health bar and target arrow that the
// enemies carry.

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "content/code/content_registration.h"
#include "content/code/menus/menu_parts.h"
#include "content/code/player/boost_tap_area.h"
#include "content/code/player/enemy_card.h"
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
#include "game/core/ortho_cam.h"
#include "game/data/string_label.h"
#include "game/economy/post_game_special_offer.h"
#include "game/economy/special_item_control.h"
#include "game/menus/bonus_fail.h"
#include "game/menus/menus_tuning.h"
#include "game/menus/post_game_bonuses.h"
#include "game/menus/post_game_controller.h"
#include "game/menus/post_game_hero.h"
#include "game/menus/top_bar_controller.h"
#include "game/mission/mission_timer.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/arrow_pointer.h"
#include "game/player/hud/curtain_resize.h"
#include "game/player/hud/game_gui.h"
#include "game/player/hud/game_gui_button.h"
#include "game/player/hud/game_gui_slide_button.h"
#include "game/player/hud/gameplay_gui_setup.h"
#include "game/player/hud/gui_element_btn.h"
#include "game/player/hud/gui_element_move_btn.h"
#include "game/player/hud/hp_bar.h"
#include "game/player/hud/in_game_button.h"
#include "game/player/hud/indicators_system.h"
#include "game/player/hud/item_slider_anim.h"
#include "game/player/hud/item_usage_tutorial.h"
#include "game/player/hud/single_finger_button.h"
#include "game/player/input/pad_button.h"
#include "game/player/look/follow.h"
#include "game/player/look/touch_screen_val.h"
#include "game/player/weapon/crosshair.h"
#include "game/player/weapon/zoom_knob.h"
#include "game/ui/tutorial/tutorial_positioner.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/quick_button.h"
#include "game/ui/widgets/ui_vertical_limiter.h"

namespace content {
namespace {

constexpr int kIndicatorPool = 8;  // the most off-screen arrows shown at once
// The layers the touch router reads a widget's role from: pressed only, the
// finger held until it lifts (the move buttons), or the finger's movement
// handed over as a drag (the zoom knob).
constexpr int kPressedLayer = TouchScreenVal::kPressedLayer;
constexpr int kMovementLayer = TouchScreenVal::kMovementLayer;
constexpr int kHeldLayer = TouchScreenVal::kOwningLayer;
constexpr float kButtonSide = 1.0f;           // HUD units; the HUD camera shows 8 units from top to bottom
constexpr float kGUICameraHalfHeight = 4.0f;  // so the HUD's elements, placed within 3.6 of the middle, show
constexpr float kZoomMaxInches = 2.2f;        // a phone's zoom button stands about 1.7 in above the foot
constexpr float kZoomLowestY = 0.2f;          // a button's side above the zoom knob
constexpr float kMoveButtonsStartProgress = 0.5f;  // the zoom button's own height: they move once it does
constexpr float kMoveButtonsLowestY = -0.1f;
constexpr int kCrosshairStrokes = 4;
constexpr float kCrosshairScale = 0.004f;  // HUD units per unit of the crosshair's size
// The grenade's slider is pulled this far left, in HUD units, to throw.
constexpr float kSlideLength = 1.2f;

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

// On a tall screen the zoom button, laid out for a phone's height, would sit
// out of the thumb's reach: it is held below a height in inches, above the
// knob under it, and the move buttons come down as it nears its lowest.
// It stays, for the layout switcher to fit it again after each layout.
UIVerticalLimiter& ZoomHeightLimit(GUIElement& zoom, engine::Camera& camera, engine::GameObject& moves) {
    auto& limiter = zoom.gameObject().AddComponent<UIVerticalLimiter>();
    limiter.cam = engine::Ref<engine::Camera>(camera);
    limiter.destroyAfterAdjust = false;
    limiter.maxInchY = kZoomMaxInches;
    limiter.minWorldY = kZoomLowestY;
    limiter.moveButtonStartProgress = kMoveButtonsStartProgress;
    limiter.moveButtonsTransform = engine::Ref<engine::Transform>(moves.transform());
    limiter.moveButtonsMinWorldY = kMoveButtonsLowestY;
    return limiter;
}

// Two layouts of the same places: the reload button pressed while aiming, or
// out of the aiming reader with a wide press area.
void LayoutSwitcher(engine::GameObject& root, GameGUI& hud, GUIElement& reload, GUIElement& zoom,
                    engine::Camera& camera) {
    auto& setup = root.AddComponent<GameplayGUISetup>();
    setup.uiVertical = engine::Ref<UIVerticalLimiter>(ZoomHeightLimit(zoom, camera, *hud.moveButtons));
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

// The stun grenade's slide-to-use control, on the left below the infravision
// button, where no aiming swipe begins: pulled to its far end it throws a
// grenade through the same item control as the grenade's button. It is no
// numbered element, so the dimming sets leave it alone; its button refuses
// a slide while in-game control is off. It has no key shortcut of its own:
// the grenade's key belongs to the button.
void BuildGrenadeSlider(engine::Transform& at, SpecialItemControl& grenade) {
    engine::GameObject& object = Child(at, "GrenadeSlider", {-5.4f, 0.6f, 10});
    object.SetLayer(kHeldLayer);  // the finger is held and its position followed
    auto& element = object.AddComponent<GUIElementSlideBtn>();
    element.alphaController = engine::Ref<AlphaPulse>(Sprite(object));
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    collider.size = {kButtonSide, kButtonSide};
    element.btnCollider = engine::Ref<engine::Collider2D>(collider);
    auto& slide = object.AddComponent<GameGUISlideButton>();
    element.button = engine::Ref<GameGUISlideButton>(slide);
    slide.control = engine::Ref<engine::Component>(grenade);
    slide.methodToCall = "TryUseItem";
    slide.gamePadKey = GameInputKey::None;
    engine::GameObject& mainPart = Child(object.transform(), "MainPart");
    Sprite(mainPart);
    slide.mainPartTr = engine::Ref<engine::Transform>(mainPart.transform());
    slide.maxDragPos = engine::Ref<engine::Transform>(
        Child(object.transform(), "MaxDrag", {-kSlideLength, 0, 0}).transform());
    for (size_t i = 0; i < slide.masks.size(); ++i) {
        engine::GameObject& mask = Child(object.transform(), "Mask" + std::to_string(i));
        Sprite(mask);
        mask.SetActive(false);
        slide.masks[i] = engine::Ref<engine::GameObject>(mask);
    }
    engine::GameObject& drag = Child(object.transform(), "DragPart");
    Sprite(drag);
    drag.SetActive(false);
    slide.dragPart = engine::Ref<engine::GameObject>(drag);
    auto& anim = drag.AddComponent<ItemSliderAnim>();
    anim.dragUI = engine::Ref<engine::Transform>(drag.transform());
    anim.button = engine::Ref<GameGUISlideButton>(slide);
    slide.uiSliderAnim = engine::Ref<ItemSliderAnim>(anim);
}

// The gamepad's life-detection key presses the infravision button; the key's
// glyph beside it shows red while the key is held. The mission binds what the
// key runs.
void BuildInfravisionPadKey(GUIElement& infravision) {
    engine::GameObject& glyph = Child(infravision.transform(), "PadKey", {0.5f, 0.5f, 0});
    auto& sprite = glyph.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    auto& key = glyph.AddComponent<PadButton>();
    key.rend = engine::Ref<engine::Renderer>(sprite);
    key.gamePadKey = static_cast<int>(GameInputKey::LifeDetection);
}

// The unscoped crosshair in the middle of the view: strokes on pivots a
// quarter turn apart, so that each stroke moves out along its own up axis as
// the spread grows. The spread's distance from the middle is uniform in
// [0, 1] of its radius; a scoped shot aims at the middle itself.
Crosshair& BuildCrosshair(engine::Transform& at) {
    engine::GameObject& object = Child(at, "Crosshair", {0, 0, 10});
    auto& crosshair = object.AddComponent<Crosshair>();
    // The tuning's sizes (20 to 140) are in the crosshair's own units; on a HUD
    // 8 units tall it is scaled down, and its spread with it, so the spread
    // stays 1.37 times the strokes' distance from the middle.
    object.transform().SetLocalScale(engine::Vector3::one() * kCrosshairScale);
    crosshair.crosshairWorldRadius *= kCrosshairScale;
    for (int i = 0; i < kCrosshairStrokes; ++i) {
        engine::GameObject& pivot = Child(object.transform(), "Pivot" + std::to_string(i));
        pivot.transform().SetLocalEulerAngles({0, 0, 360.0f / kCrosshairStrokes * static_cast<float>(i)});
        auto& stroke = Child(pivot.transform(), "Stroke").AddComponent<engine::SpriteRenderer>();
        stroke.SetSharedMaterial(Material());
        crosshair.sr.emplace_back(stroke);
    }
    crosshair.probabilityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    crosshair.zoomedTr = engine::Ref<engine::Transform>(Child(object.transform(), "ZoomedAim").transform());
    return crosshair;
}

// The label under the knob shows the zoom level.
void BuildZoomLabel(ZoomKnob& knob) {
    engine::GameObject& label = Child(knob.transform(), "ZoomValue", {0, -0.6f, 0});
    label.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    knob.zoomValue = engine::Ref<engine::TextMesh>(label.AddComponent<engine::TextMesh>());
}

// The mission's countdown at the top of the HUD, off until play begins in a
// mission with a time limit.
void BuildMissionTimer(engine::Transform& at) {
    engine::GameObject& object = Child(at, "MissionTimer", {0, 3.4f, 10});
    object.SetActive(false);
    auto& timer = object.AddComponent<MissionTimer>();
    auto& background = Child(object.transform(), "BG").AddComponent<engine::SpriteRenderer>();
    background.SetSharedMaterial(Material());
    timer.timerBG = engine::Ref<engine::SpriteRenderer>(background);
    timer.timer = engine::Ref<StringLabel>(Label(Child(object.transform(), "Time")));
}

void BuildHud(engine::GameObject& root, engine::Camera& camera) {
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
    // Each boost button's press tries its item through the item's control:
    // used when one is owned, offered for diamonds when none is.
    for (const auto& [element, item, shopRow] : {std::tuple{0, 2, 43}, {1, 1, 42}, {2, 0, 41}}) {
        auto& control = elements[element]->gameObject().AddComponent<SpecialItemControl>();
        control.itemNo = item;
        control.shopItemID = shopRow;
        elements[element]->GetComponent<GameGUIButton>()->actionToRun.AddCall(&control, "TryUseItem");
    }
    // Each key shortcut presses only its own button: left at its default, every
    // button would answer the back key, and leaving a hunt's pause would fire
    // the gun and spend the boosts.
    for (const auto& [element, key] : {std::pair{0, GameInputKey::ItemCrystal},
                                       {1, GameInputKey::ItemGrenade},
                                       {2, GameInputKey::ItemRecharger},
                                       {5, GameInputKey::Zoom},
                                       {6, GameInputKey::Shoot},
                                       {7, GameInputKey::Reload}})
        elements[element]->GetComponent<GameGUIButton>()->gamePadKey = key;
    BuildGrenadeSlider(at, *elements[1]->GetComponent<SpecialItemControl>());
    BuildInfravisionPadKey(*elements[8]);
    auto& knob = *elements[10]->GetComponent<ZoomKnob>();
    knob.collider = engine::Ref<engine::Collider2D>(*elements[10]->GetComponent<engine::BoxCollider2D>());
    BuildZoomLabel(knob);
    BuildMissionTimer(at);
    hud.crossHair = engine::Ref<Crosshair>(BuildCrosshair(at));
    for (GUIElement* element : elements) hud.elements.emplace_back(*element);
    hud.crystalBulletFake = engine::Ref<ItemUsageTutorial>(ItemHint(*elements[0]));
    hud.rechargerFake = engine::Ref<ItemUsageTutorial>(ItemHint(*elements[2]));
    LessonAnchors(root, elements);
    LayoutSwitcher(root, hud, *elements[7], *elements[5], camera);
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
    // The overlay lags a little behind each swipe and drifts with the view's
    // sway (the map links the sway): at most a tenth of the view's half
    // height behind, a tenth of a unit per degree of sway.
    auto& lag = scopeGUI.AddComponent<Follow>();
    lag.aimDampTime = 0.1f;
    lag.maxXInclination = lag.maxYInclination = 2;
    lag.aimMultiplier = 1;
    lag.noiseMultiplier = 0.1f;
    lag.slowDampX = lag.slowDampY = 0.3f;
    lag.fastDampX = lag.fastDampY = 0.1f;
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
    // The mission's countdown, which the curtain puts just below itself.
    MissionTimer* countdown = at.gameObject().GetComponentInChildren<MissionTimer>(true);
    if (!countdown) throw std::logic_error("the HUD's curtain is built after its countdown");
    resize.Timer = engine::Ref<engine::GameObject>(countdown->gameObject());
    curtain.SetActive(true);
}

// The results page's clip: the objective and the four organ count-ups one
// after the other (each lasts the page's 0.2 s), then the bonus rows and the
// item reward, and the end that frees the menus' input.
engine::SharedClip PostGameClip() {
    constexpr float kStep = 0.3f;  // seconds between count-ups, longer than one count-up
    const char* const countUps[] = {"AnimObjectiveCash", "AnimHeartCash", "AnimBrainCash",
                                    "AnimLungCash",      "AnimHeadCash",  "AnimBonuses"};
    auto clip = std::make_shared<engine::AnimationClip>(std::string(PostGameController::kClipName), kStep * 8,
                                                        engine::WrapMode::Once);
    float at = kStep / 2;
    for (const char* event : countUps) {
        clip->AddEvent(at, event);
        at += kStep;
    }
    clip->AddEvent(kStep * 8, "EndAnim");
    return clip;
}

// A bonus row's clip: the percentage count-up starts a tenth of a second in,
// and the row ends once its count-up (0.3 s) is over.
engine::SharedClip BonusRowClip() {
    auto clip =
        std::make_shared<engine::AnimationClip>(std::string(Bonus::kClipName), 0.5f, engine::WrapMode::Once);
    clip->AddEvent(0.1f, "AnimPercentage");
    clip->AddEvent(0.5f, "AnimEnded");
    return clip;
}

engine::SpriteRenderer& PlainSprite(engine::GameObject& object) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSharedMaterial(Material());
    return sprite;
}

// A bonus row: its background, percentage and gold, its clip, and the
// crossed-out look of a lost row (a dark veil and two strokes, off at first).
Bonus& BonusRow(engine::Transform& parent, const std::string& name, const TuningFloat& share,
                engine::Vector3 at) {
    engine::GameObject& object = Child(parent, name, at);
    auto& row = object.AddComponent<Bonus>();
    row.modificator = &share;
    row.bgRenderer = engine::Ref<engine::Renderer>(PlainSprite(Child(object.transform(), "Background")));
    row.bonusValue = engine::Ref<StringLabel>(Label(Child(object.transform(), "Percent", {0.8f, 0, 0})));
    row.bonusLabel = engine::Ref<StringLabel>(Label(Child(object.transform(), "Gold", {1.6f, 0, 0})));
    auto& animation = object.AddComponent<engine::Animation>();
    animation.SetPlayAutomatically(false);
    animation.SetClip(BonusRowClip());
    auto& helper = object.AddComponent<AnimationHelper>();
    helper.anim = engine::Ref<engine::Animation>(animation);
    helper.canDecreaseAnimCnt = false;
    row.animHelper = engine::Ref<AnimationHelper>(helper);
    engine::GameObject& lost = Child(object.transform(), "Fail");
    auto& look = lost.AddComponent<BonusFail>();
    auto& veil = Child(lost.transform(), "Blend").AddComponent<engine::MeshRenderer>();
    veil.SetSharedMaterial(Material());
    look.blend = engine::Ref<engine::MeshRenderer>(veil);
    look.rightSlash = engine::Ref<engine::SpriteRenderer>(PlainSprite(Child(lost.transform(), "RightSlash")));
    look.leftSlash = engine::Ref<engine::SpriteRenderer>(PlainSprite(Child(lost.transform(), "LeftSlash")));
    look.Reset();
    row.failLook = engine::Ref<BonusFail>(look);
    return row;
}

template <class E>
E& PageButton(engine::Transform& parent, const std::string& name, engine::Vector3 at,
              PostGameController& page, const char* method) {
    E& element = Element<E, InGameButton>(parent, name, at);
    auto& press = *element.template GetComponent<InGameButton>();
    press.control = engine::Ref<engine::Component>(page);
    press.methodToCall = method;
    return element;
}

// The results page's offer box: the boost and the currency displays (one is
// shown), the price with its diamond sign, the amounts and the buy button.
PostGameSpecialOffer& BuildOfferBox(engine::GameObject& object) {
    auto& box = object.AddComponent<PostGameSpecialOffer>();
    engine::Transform& at = object.transform();
    engine::GameObject& boost = Child(at, "BoostOfferPack");
    engine::GameObject& currency = Child(at, "CurrencyOfferPack");
    box.boostOfferPack = engine::Ref<engine::GameObject>(boost);
    box.currencyOfferPack = engine::Ref<engine::GameObject>(currency);
    const auto text = [](engine::GameObject& holder) {
        auto& mesh = holder.AddComponent<engine::TextMesh>();
        holder.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
        return engine::Ref<engine::TextMesh>(mesh);
    };
    box.boostAmountText = text(Child(boost.transform(), "BoostAmount", {0, 0.2f, 0}));
    box.currencyAmountText = text(Child(currency.transform(), "CurrencyAmount", {0, 0.2f, 0}));
    auto& icon =
        Child(currency.transform(), "CurrencyIcon", {-0.3f, 0.2f, 0}).AddComponent<engine::SpriteRenderer>();
    icon.SetSharedMaterial(Material());
    box.currencyIcon = engine::Ref<engine::SpriteRenderer>(icon);
    box.priceText = text(Child(at, "Price", box.iapPos));
    auto& diamond = Child(at, "PriceDiamond", {-0.1f, 0.07f, -0.04f}).AddComponent<engine::SpriteRenderer>();
    diamond.SetSharedMaterial(Material());
    box.priceDiamondSprite = engine::Ref<engine::SpriteRenderer>(diamond);
    GUIElementBtn& buy = Element<GUIElementBtn, InGameButton>(at, "Buy", {0, -0.2f, 0});
    auto& press = *buy.GetComponent<InGameButton>();
    press.control = engine::Ref<engine::Component>(box);
    press.methodToCall = "TryBuy";
    return box;
}

// The results page on the post-game object: its labels, icons and layout
// anchors, the clip whose events drive the count-ups, the skip catcher over
// the whole view, the continue and restart buttons, the bonus rows, the hero
// and the offer box; and the top bar it shows above itself.
void BuildPostGamePage(engine::GameObject& post, engine::GameObject& root, GameGUI& hud) {
    auto& page = post.AddComponent<PostGameController>();
    engine::Transform& at = post.transform();
    page.huntResults = engine::Ref<StringLabel>(Label(Child(at, "HuntResults", {0, 2.6f, 10})));
    page.missionDescription = engine::Ref<StringLabel>(Label(Child(at, "MissionDescription", {0, 2, 10})));
    page.objective = engine::Ref<StringLabel>(Label(Child(at, "Objective", {2, 1.2f, 10})));
    page.heartShot = engine::Ref<StringLabel>(Label(Child(at, "HeartShot", {2, 0.6f, 10})));
    page.brainShot = engine::Ref<StringLabel>(Label(Child(at, "BrainShot", {2, 0, 10})));
    page.lungShot = engine::Ref<StringLabel>(Label(Child(at, "LungShot", {2, -0.6f, 10})));
    page.headShot = engine::Ref<StringLabel>(Label(Child(at, "HeadShot", {2, -1.2f, 10})));
    page.totalRewardMain = engine::Ref<StringLabel>(Label(Child(at, "TotalRewardMain", {0, -2.2f, 10})));
    page.totalRewardAdditional =
        engine::Ref<StringLabel>(Label(Child(at, "TotalRewardAdditional", {1.5f, -2.2f, 10})));
    auto icon = [&](const char* name, engine::Vector3 place) {
        engine::GameObject& object = Child(at, name, place);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.SetSharedMaterial(Material());
        return engine::Ref<engine::SpriteRenderer>(sprite);
    };
    page.objectiveRewardIcon = icon("ObjectiveRewardIcon", {1.4f, 1.2f, 10});
    page.totalRewardIconMain = icon("TotalRewardIconMain", {-0.6f, -2.2f, 10});
    page.totalRewardIconAdditional = icon("TotalRewardIconAdditional", {0.9f, -2.2f, 10});
    page.totalGoldIconLeftPos =
        engine::Ref<engine::Transform>(Child(at, "GoldIconLeft", {-2.1f, -2.2f, 10}).transform());
    page.totalGoldIconCenterPos =
        engine::Ref<engine::Transform>(Child(at, "GoldIconCenter", {-0.6f, -2.2f, 10}).transform());
    page.totalGoldTextLeftPos =
        engine::Ref<engine::Transform>(Child(at, "GoldTextLeft", {-1.5f, -2.2f, 10}).transform());
    page.totalGoldTextCenterPos =
        engine::Ref<engine::Transform>(Child(at, "GoldTextCenter", {0, -2.2f, 10}).transform());
    // The rewards block sits higher for the daily hunt, which has no bonus rows.
    page.elements.emplace_back(page.objective->transform());
    page.normalElementsPositions.push_back({2, 1.2f, 10});
    page.dailyElementsPositions.push_back({2, 0.4f, 10});

    auto& animation = post.AddComponent<engine::Animation>();
    animation.SetPlayAutomatically(false);  // the page starts its clip once the loader is open
    animation.SetClip(PostGameClip());
    auto& helper = post.AddComponent<AnimationHelper>();
    helper.anim = engine::Ref<engine::Animation>(animation);
    helper.canDecreaseAnimCnt = false;
    page.animHelper = engine::Ref<AnimationHelper>(helper);

    engine::GameObject& skip = Child(at, "SkipCatcher", {0, 0, 11});
    auto& catcher = skip.AddComponent<QuickButton>();
    auto& area = skip.AddComponent<engine::BoxCollider2D>();
    area.SetEnabled(false);
    catcher.col = engine::Ref<engine::Collider2D>(area);
    auto& tap = skip.AddComponent<InGameButton>();
    tap.control = engine::Ref<engine::Component>(page);
    tap.methodToCall = "SkipAnimation";
    page.skipBtn = engine::Ref<QuickButton>(catcher);
    page.tryAgainButton = engine::Ref<GUIElementBtn>(
        PageButton<GUIElementBtn>(at, "TryAgain", {-2, -3.4f, 10}, page, "TryRestart"));
    PageButton<GUIElementBtn>(at, "Continue", {2, -3.4f, 10}, page, "TryGoToMenu");

    engine::GameObject& rows = Child(at, "Bonuses", {-2, 0, 10});
    auto& bonuses = rows.AddComponent<PostGameBonuses>();
    bonuses.timeBonus =
        engine::Ref<Bonus>(BonusRow(rows.transform(), "TimeBonus", MenusTuning::kTimeBonus, {0, 0.4f, 0}));
    bonuses.accuracyBonus = engine::Ref<Bonus>(
        BonusRow(rows.transform(), "AccuracyBonus", MenusTuning::kAccuracyBonus, {0, -0.4f, 0}));
    page.postGameBonuses = engine::Ref<PostGameBonuses>(bonuses);
    auto& hero = Child(at, "Hero").AddComponent<PostGameHero>();
    hero.heroWinTemplate = engine::Resources::LoadTemplate("PostGameHero");
    hero.heroLoseTemplate = engine::Resources::LoadTemplate("PostGameHeroLose");
    hero.HeroUnderwaterWinLoseTemplate = engine::Resources::LoadTemplate("PostGameHeroUnderwater");
    hero.heroPos = engine::Ref<engine::Transform>(Child(hero.transform(), "HeroPos").transform());
    page.postGameHero = engine::Ref<PostGameHero>(hero);
    page.postGameOffer = engine::Ref<PostGameSpecialOffer>(BuildOfferBox(Child(at, "Offer", {3, -2.2f, 10})));

    engine::GameObject& bar = Child(root.transform(), "TopBar");
    bar.SetActive(false);
    // The menu's bar: the win's experience fills its bar and ranks up there.
    TopBarController& topBar = menu_parts::TopBar(bar);
    page.topBarController = engine::Ref<TopBarController>(topBar);
    hud.topBarController = engine::Ref<TopBarController>(topBar);
}

// The small pause closes on one finger's tap anywhere over the HUD, or on any
// key of a known gamepad; a second finger meanwhile does nothing.
void BuildMiniPauseContinue(engine::GameObject& pause, GUIController& gui) {
    engine::GameObject& area = Child(pause.transform(), "Continue", {0, 0, 10});
    area.SetLayer(kPressedLayer);
    auto& collider = area.AddComponent<engine::BoxCollider2D>();
    collider.size = {2 * kGUICameraHalfHeight * 2.5f, 2 * kGUICameraHalfHeight};
    auto& tap = area.AddComponent<SingleFingerButton>();
    tap.onClick.AddCall(engine::Ref<engine::Component>(gui), "ContinueButtonClick");
    tap.anyKeyInvoke = true;
}

void BuildInGameGUI(engine::GameObject& root) {
    auto& gui = root.AddComponent<GUIController>();
    // The HUD camera: it looks along +z at the HUD, which lies 10 units ahead,
    // and turns a finger's screen point into the HUD point the widgets are found at.
    auto& camera = Child(root.transform(), "GUICamera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kGUICameraHalfHeight;
    // The mission's interface camera: tutorial hints and popups convert through it.
    camera.gameObject().AddComponent<OrthoCam>();
    engine::GameObject& hud = Child(root.transform(), "GameGUI");
    BuildHud(hud, camera);
    BuildBoostTapArea(hud, *hud.GetComponent<GameGUI>());
    BuildEnemyCard(hud);
    gui.gameGUI = engine::Ref<engine::GameObject>(hud);
    engine::GameObject& post = Child(root.transform(), "PostGameGUI");
    post.SetActive(false);
    gui.postGameGUI = engine::Ref<engine::GameObject>(post);
    BuildPostGamePage(post, root, *hud.GetComponent<GameGUI>());
    engine::GameObject& pause = Child(root.transform(), "MiniPause");
    pause.SetActive(false);
    gui.miniPause = engine::Ref<engine::GameObject>(pause);
    BuildMiniPauseContinue(pause, gui);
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
