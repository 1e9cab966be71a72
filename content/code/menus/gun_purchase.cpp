/*
 * Builds the upgrade and import side of the gun window and wires it to the page's controller.
 * BuildGunPurchase makes the two price buttons first, since the import marker hangs from the gold
 * one, then the popups, the countdown, the timers and the two stats panels. A press on a price
 * button calls a method of the page by name, while the stats panel's helper gets both page and
 * camera and is initialised once its parts are linked. The timers live outside the window and are
 * kept in a file-level reference, which the menu's start reaches through a slot filled at
 * registration.
 */
#include "content/code/menus/gun_purchase.h"

#include <array>
#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/menus/gun_page.h"
#include "content/code/menus/gun_upgrade_clips.h"
#include "engine/animation/animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/constants.h"
#include "game/data/string_label.h"
#include "game/menus/gun_animation_helper.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_lock_updater.h"
#include "game/menus/gun_popups.h"
#include "game/menus/gun_selecion_camera_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/gun_upgrade_helper.h"
#include "game/menus/gun_upgrade_mask.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/stats_arrow.h"
#include "game/menus/upgrade_helper.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/sprite_color_effects.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/quick_button.h"

namespace content {
namespace {

// The import timers of the menu scene built last; the menu's start runs them.
engine::Ref<GunLockTimer> builtTimers;

// Does nothing while the reference is empty, so the menu's slot can be filled at registration,
// before any timers exist.
void InitGunLockTimer() {
    if (GunLockTimer* timers = builtTimers.Get()) timers->Init();
}

constexpr float kButtonSide = 1.2f;
constexpr float kBarLength = 3.0f;  // the upgrade bar, from mark 1 to mark 15

GunSelectionController::PriceButton PriceButton(engine::Transform& parent, const char* name,
                                                engine::Vector3 at, GunSelectionController& page,
                                                const char* method) {
    engine::GameObject& object = GunPageNode(parent, name, at);
    object.SetLayer(TouchScreenVal::kPressedLayer);
    auto& face = object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<engine::BoxCollider2D>().size = {kButtonSide * 2, kButtonSide};
    auto& button = object.AddComponent<BasicButton>();
    button.button = face;
    button.control = engine::Ref<engine::Component>(page);
    // Found by its string name on the page, so renaming TryUpgradeGunWithGold in the controller
    // needs the same change in BuildGunPurchase.
    button.methodToCall = method;
    button.grayscaleElements.emplace_back(
        GunPageNode(object.transform(), "Grey").AddComponent<engine::SpriteRenderer>());
    GunSelectionController::PriceButton price;
    price.button = button;
    price.text = GunPageText(object.transform(), "Price");
    StringLabel& fully = GunPageText(object.transform(), "FullyUpgraded");
    fully.gameObject().SetActive(false);
    price.fullyUpgradeLabel = fully;
    return price;
}

// Builds one value of the panel: the object has the clip player, and a holder below it carries the
// two labels and the arrow. The holder has to be set before those, as they are parented through
// stat.holder.
GunAnimationHelper& Stat(engine::Transform& panel, GunUpgradeHelper& helper, GunSelectionController& page,
                         int type, engine::Vector3 at) {
    engine::GameObject& object = GunPageNode(panel, "Stat", at);
    auto& player = object.AddComponent<engine::Animation>();
    player.SetPlayAutomatically(false);
    AddClips(player, std::span<const ClipRow>(&GunStatsSlideClip(), 1));
    auto& stat = object.AddComponent<GunAnimationHelper>();
    stat.anim = player;
    stat.holder = GunPageNode(object.transform(), "Holder");
    stat.type = type;
    stat.refreshOnChange = type == GunAnimationHelper::Special;
    // Staggers the slides by the type's number: type 2 gets 0.1 and type 4 gets 0.2. Renumbering
    // the types in GunAnimationHelper therefore changes the order in which the values come in.
    stat.animationDelay = 0.05f * static_cast<float>(type);
    stat.controller = page;
    stat.upgradeHelper = helper;
    stat.currentStats = GunPageText(stat.holder->transform(), "Current");
    stat.nextStats = GunPageText(stat.holder->transform(), "Next", {0.6f, 0, 0});
    auto& arrow =
        GunPageNode(stat.holder->transform(), "Arrow", {0.4f, 0, 0}).AddComponent<engine::SpriteRenderer>();
    arrow.SetVisible(false);
    stat.arrow = arrow;
    return stat;
}

// The order matters here: the helper and the receiver first, then the values, then StatsArrow,
// which takes its arrows from them, and Init at the end.
GunUpgradeHelper& BuildStatsPanel(engine::GameObject& window, GunSelectionController& page,
                                  GunSelecionCameraController& camera) {
    engine::GameObject& panelObject = GunPageNode(window.transform(), "GunStats", {2.5f, 0.5f, 0});
    auto& helper = panelObject.AddComponent<GunUpgradeHelper>();
    helper.gunSelectionController = page;
    helper.gunSelectionCameraController = camera;

    // The panel's own slide: its events switch the columns through this receiver.
    auto& slide = panelObject.AddComponent<engine::Animation>();
    slide.SetPlayAutomatically(false);
    AddClips(slide, std::span<const ClipRow>(&SliderStatsRightClip(), 1));
    auto& receiver = panelObject.AddComponent<GunAnimationHelper>();
    receiver.anim = slide;
    receiver.upgradeHelper = helper;
    receiver.controller = page;
    helper.statsPanel = receiver;

    engine::Transform& at = panelObject.transform();
    // The values form a grid with columns at x -1.2, 0 and 1.2 and rows at y 0.4, 0 and -0.4. A
    // value's column has to match its list in StatsArrow below: power at 1.2 goes into
    // rightArrows.
    helper.powerStats = Stat(at, helper, page, GunAnimationHelper::Power, {1.2f, 0.4f, 0});
    helper.zoomStats = Stat(at, helper, page, GunAnimationHelper::Zoom, {-1.2f, 0.4f, 0});
    helper.lifeDetectionStats = Stat(at, helper, page, GunAnimationHelper::LifeDetection, {-1.2f, 0, 0});
    helper.stabilityStats = Stat(at, helper, page, GunAnimationHelper::Stability, {0, 0.4f, 0});
    helper.reloadStats = Stat(at, helper, page, GunAnimationHelper::Reload, {0, 0, 0});
    helper.clipSizeStats = Stat(at, helper, page, GunAnimationHelper::ClipSize, {1.2f, 0, 0});
    helper.specialStats = Stat(at, helper, page, GunAnimationHelper::Special, {1.2f, -0.4f, 0});
    helper.underwaterIcon =
        GunPageNode(at, "UnderwaterIcon", {0.8f, -0.4f, 0}).AddComponent<engine::SpriteRenderer>();
    // The columns' arrows, right to left as the panel lays them out.
    auto& arrows = panelObject.AddComponent<StatsArrow>();
    // Reads the arrow through the stat, so it can run only after the Stat calls have filled the
    // helper's fields.
    const auto arrowOf = [](const engine::Ref<GunAnimationHelper>& stat) { return stat->arrow; };
    arrows.rightArrows = {arrowOf(helper.powerStats), arrowOf(helper.clipSizeStats),
                          arrowOf(helper.specialStats)};
    arrows.midArrows = {arrowOf(helper.stabilityStats), arrowOf(helper.reloadStats)};
    arrows.leftArrows = {arrowOf(helper.zoomStats), arrowOf(helper.lifeDetectionStats)};
    page.statsArrow = arrows;
    helper.upgradesTextMesh = GunPageText(at, "UpgradeLevel", {0, -0.8f, 0});
    helper.maxPower = GunPageText(at, "MaxPower", {1.2f, 0.8f, 0});

    auto& bar = GunPageNode(at, "UpgradeBar", {0, -1.1f, 0}).AddComponent<GunUpgradeMask>();
    bar.mask = GunPageNode(bar.transform(), "Mask", {-kBarLength / 2, 0, 0});
    // One slot more than there are marks, so that a mark's number is also its index; slot 0 stays
    // unset.
    bar.points.resize(Constants::gunUpgradeCount + 1);
    for (int n = 1; n <= Constants::gunUpgradeCount; ++n) {
        // Spreads the marks evenly, 15 marks over 14 gaps: mark 1 lies at -1.5, where the mask
        // also starts, mark 8 at -1.5 + 3 * 7 / 14 = 0 and mark 15 at 1.5.
        const float x =
            -kBarLength / 2 + kBarLength * static_cast<float>(n - 1) / (Constants::gunUpgradeCount - 1);
        bar.points[static_cast<std::size_t>(n)] = GunPageNode(bar.transform(), "Mark", {x, 0, 0}).transform();
    }
    helper.gunUpgrMask = bar;

    // Behind the gun, off until an upgrade fades it in.
    engine::GameObject& blur = GunPageNode(window.transform(), "BluredBG", {0, 0, 2});
    auto& quad = blur.AddComponent<engine::MeshRenderer>();
    quad.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    quad.SetEnabled(false);
    helper.blured = quad;

    // The full-screen catcher of the skip, on only while an upgrade plays.
    engine::GameObject& skip = GunPageNode(window.transform(), "SkipUpgrade", {0, 0, -0.5f});
    skip.SetLayer(TouchScreenVal::kPressedLayer);
    auto& catcher = skip.AddComponent<engine::BoxCollider2D>();
    catcher.size = {40, 40};
    // Left on, this 40 by 40 area in front of the window would take the touches meant for the
    // price buttons.
    catcher.SetEnabled(false);
    auto& quick = skip.AddComponent<QuickButton>();
    quick.col = catcher;
    helper.skipButton = quick;
    // Called when the stats, the bar, the blur and the skip button are linked; a part assigned
    // below this line would be missing while Init runs.
    helper.Init();
    return helper;
}

// The passive panel of a gun's values and their upgrades beside the stats:
// nothing calls it, so it keeps all but its power and gold labels hidden from
// its creation on. Its three masks cover the value columns.
void BuildPassiveStatsPanel(engine::GameObject& window) {
    engine::GameObject& panelObject = GunPageNode(window.transform(), "UpgradeStats", {2.5f, 0.5f, -0.05f});
    auto& panel = panelObject.AddComponent<UpgradeHelper>();
    engine::Transform& at = panelObject.transform();
    // Gives each value a bare TextMesh and a material of its own, without the StringLabel that
    // GunPageText adds, because the panel's fields refer to text meshes directly.
    const auto value = [&at](const char* name, engine::Vector3 where) {
        engine::GameObject& object = GunPageNode(at, name, where);
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
        return engine::Ref<engine::TextMesh>(object.AddComponent<engine::TextMesh>());
    };
    // An upgrade label lies 0.6 to the right of its value: zoom at -1.2 has its upgrade at -0.6.
    // Special has a value alone.
    panel.gunMaxZoomValue = value("MaxZoomValue", {-1.2f, 0.4f, 0});
    panel.gunMaxZoomUpgrade = value("MaxZoomUpgrade", {-0.6f, 0.4f, 0});
    panel.gunInfraredValue = value("InfraredValue", {-1.2f, 0, 0});
    panel.gunInfraredUpgrade = value("InfraredUpgrade", {-0.6f, 0, 0});
    panel.gunStabilityValue = value("StabilityValue", {0, 0.4f, 0});
    panel.gunStabilityUpgrade = value("StabilityUpgrade", {0.6f, 0.4f, 0});
    panel.gunReloadValue = value("ReloadValue", {0, 0, 0});
    panel.gunReloadUpgrade = value("ReloadUpgrade", {0.6f, 0, 0});
    panel.gunClipSizeValue = value("ClipSizeValue", {1.2f, 0, 0});
    panel.gunClipSizeUpgrade = value("ClipSizeUpgrade", {1.8f, 0, 0});
    panel.gunSpecialValue = value("SpecialValue", {1.2f, -0.4f, 0});
    panel.gunPowerValue = value("PowerValue", {1.2f, 0.4f, 0});
    panel.gunPowerUpgrade = value("PowerUpgrade", {1.8f, 0.4f, 0});
    panel.gunUpgradeCost = value("UpgradeCost", {0, -0.8f, 0});
    panel.gold = value("Gold", {0, -1.4f, 0});
    panel.fakeGold = value("FakeGold", {0, -1.8f, 0});
    // One mask per value column, at the columns' own x; -0.01 along z puts them just off the
    // labels' plane.
    for (const float x : {-1.2f, 0.0f, 1.2f})
        panel.masks.emplace_back(GunPageNode(at, "Mask", {x, 0.2f, -0.01f}));
}

}  // namespace

void BuildGunPurchase(GunSelectionController& page, GunSelecionCameraController& camera,
                      engine::GameObject& window) {
    engine::Transform& at = window.transform();
    page.goldButton = PriceButton(at, "GoldButton", {-1.5f, -3.0f, 0}, page, "TryUpgradeGunWithGold");
    page.diamondButton = PriceButton(at, "DiamondButton", {1.5f, -3.0f, 0}, page, "TryUpgradeGunWithDiamond");
    // Read after goldButton is assigned. The background, the marker and the icon become children
    // of the gold button and share one spot, 0.9 to the left of its origin, so they follow the
    // button if it is moved.
    engine::Transform& gold = page.goldButton.button->transform();
    page.bg = GunPageNode(gold, "ImportMarkerBG", {-0.9f, 0, 0});
    page.Icon = GunPageNode(gold, "ImportMarker", {-0.9f, 0, 0});
    engine::GameObject& importIcon = GunPageNode(gold, "ImportIcon", {-0.9f, 0, 0});
    auto& tint = importIcon.AddComponent<SpriteColorEffects>();
    tint.spriteRenderers.emplace_back(importIcon.AddComponent<engine::SpriteRenderer>());
    page.importIcon = tint;

    auto& popups = window.AddComponent<GunPopups>();
    popups.gunSelectionController = page;
    page.gunPopups = popups;

    engine::GameObject& countdown = GunPageNode(at, "ImportCountdown", {0, -2.2f, 0});
    auto& updater = countdown.AddComponent<GunLockUpdater>();
    updater.gunSelectionController = page;
    page.gunLockUpdater = updater;
    engine::GameObject& background = GunPageNode(countdown.transform(), "TimerBG");
    // The background alone starts hidden; the countdown object stays active, so the updater on it
    // is not switched off along with the picture.
    background.SetActive(false);
    updater.timerBG = background;
    updater.timer = GunPageText(countdown.transform(), "Timer");

    // Outside the page, so a resume reaches it whichever page is shown.
    builtTimers = engine::GameObject::Create("GunLockTimer").AddComponent<GunLockTimer>();
    BuildStatsPanel(window, page, camera);
    BuildPassiveStatsPanel(window);
}

// Touches no scene object: it puts the function into the menu's slot, and the timers are looked up
// when the slot is called. It overwrites what the slot held, unlike BuildDailyFeatures, which
// keeps a filled one.
static const ContentRegistration kGunImports{
    "menus-gun-imports", [] { MainMenuController::pages.initGunLockTimer = &InitGunLockTimer; }};

}  // namespace content
