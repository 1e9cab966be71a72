/*
 * Assembles the map page's mode area under one "ModeArea" node. BuildMapModeButtons walks the
 * kModes table, and BuildModeButton turns each row into a touchable object whose MissionModeButton
 * gets references to the child nodes built beneath it. The ring and the tier downloads are then
 * handed to the window's MissionSelectionPage, so that component has to be on the window
 * beforehand. Two links reach outside this tree: the daily hunt helper is stored in a static of
 * MissionPageStats, and the ring's circle is a template that a static registration object
 * provides.
 */
#include "content/code/menus/map_mode_buttons.h"

#include <array>
#include <memory>
#include <string>

#include "content/code/content_registration.h"
#include "content/code/menus/menu_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/data/string_label.h"
#include "game/data/text_sorting_layer.h"
#include "game/loading/bundles/download_assistant_tier.h"
#include "game/menus/mission_mode_button.h"
#include "game/menus/mission_page_stats.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mission_selection_page.h"
#include "game/menus/mission_stats_helper.h"
#include "game/menus/mode_selection_emiter.h"
#include "game/menus/tier_bundles.h"
#include "game/mission/daily_hunt_timer.h"
#include "game/mission/daily_hunt_timer_updater.h"
#include "game/mission/daily_hunting_mission_helper.h"
#include "game/player/hud/gui_element_menu_btn.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/circle.h"

namespace content {
namespace {

using menu_parts::Material;
using menu_parts::Node;
using menu_parts::ProgressBar;
using menu_parts::Sprite;
using menu_parts::Text;

// Shared by the registration at the end and the load in BuildMapModeButtons; the two have to agree
// or the ring's circle is not found.
constexpr const char* kRingTemplate = "ModeSelectionCircle";
constexpr float kFadeSeconds = 0.3f;
constexpr float kClickSeconds = 0.2f;
constexpr int kPicturePixels = 128;
// The width equals the 1.6 step between the x positions in kModes, so neighbouring touch boxes
// meet without overlapping: the box at -3.2 spans -4.0 to -2.4 and the one at -1.6 spans -2.4 to
// -0.8. A wider box or a smaller step would make two modes compete for one touch.
const engine::Vector2 kButtonSize{1.6f, 1.0f};
const engine::Color kGlow{1, 0.86f, 0.1f, 0};
constexpr float kBossCompletedScale = 1.15f;
// The countdown draws over the lock's two pictures, which share its depth.
constexpr int kCountdownSortingOrder = 2;

// One row a mode: where its button sits and its name.
struct ModeRow {
    MissionModes mode;
    const char* name;
    engine::Vector3 at;
    const char* textId;
};
constexpr std::array<ModeRow, 5> kModes{{
    {MissionModes::Mission, "MainContracts", {-3.2f, -1.6f, -0.1f}, "modeName_0"},
    {MissionModes::Boss, "Bosses", {-1.6f, -1.6f, -0.1f}, "modeName_1"},
    {MissionModes::FreelancePrey, "PreyHunting", {0, -1.6f, -0.1f}, "modeName_2"},
    {MissionModes::FreelanceHunter, "PredatorHunting", {1.6f, -1.6f, -0.1f}, "modeName_3"},
    {MissionModes::DailyHunting, "DailyHunting", {3.2f, -1.6f, -0.1f}, "modeName_4"},
}};

// Every placeholder picture shows the same blank texture: made once, not a
// fresh 256 KiB of pixels for each of the buttons' thirty pictures.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    // Initialised on the first call and held by this static until the program ends. The sprite
    // below is still new on each call, because every picture sets its own name on it.
    static const std::shared_ptr<engine::Texture2D> texture = [] {
        auto blank = std::make_shared<engine::Texture2D>(kPicturePixels, kPicturePixels);
        blank->name = "ModePicture";
        return blank;
    }();
    auto sprite = engine::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(kPicturePixels), static_cast<float>(kPicturePixels)},
        engine::Vector2(0.5F, 0.5F));
    sprite->name = name;
    return sprite;
}

// The status marks built with this share one offset and scale, so switching a button from one to
// another changes the picture and leaves its placement alone.
SpriteData Mark(const std::string& name) {
    return SpriteData(Picture(name), {0.55f, 0.3f, -0.02f}, engine::Vector3::one());
}

// The status icon fades in and out by its own clips; they move no counter.
AnimationHelper& LockFader(engine::GameObject& icon) {
    auto& player = icon.AddComponent<engine::Animation>();
    player.SetPlayAutomatically(false);
    for (const char* clip : {"FadeInAlpha", "FadeOutAlpha"})
        player.AddClip(std::make_shared<engine::AnimationClip>(clip, kFadeSeconds), clip);
    auto& helper = icon.AddComponent<AnimationHelper>();
    helper.anim = player;
    helper.canDecreaseAnimCnt = false;
    return helper;
}

// The daily hunt's lock and countdown over its button, and the helper that
// chooses the hunt and its lock each time the page refreshes its missions.
// The countdown's statics live with the lock they count down.
void BuildDailyHuntLock(engine::Transform& area, engine::GameObject& button) {
    engine::GameObject& object = Node(button.transform(), "DailyHuntTimer", {0, 0.2f, -0.04f});
    object.AddComponent<DailyHuntTimer>();
    auto& updater = object.AddComponent<DailyHuntTimerUpdater>();
    updater.lockBG = Sprite(Node(object.transform(), "LockBG"));
    updater.lockSprite = Sprite(Node(object.transform(), "LockSprite", {0, 0, -0.005f}));
    engine::GameObject& label = Node(object.transform(), "Timer", {0, -0.25f, -0.01f});
    updater.timer = label.AddComponent<engine::TextMesh>();
    label.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Material());
    label.AddComponent<TextSortingLayer>().sortingOrder = kCountdownSortingOrder;
    // Hangs on the area, not on the button, unlike the lock it drives through lockUpdater. The
    // static below is overwritten by each build, so it refers to the helper of the latest map
    // page.
    auto& helper = Node(area, "DailyHuntingMissionHelper").AddComponent<DailyHuntingMissionHelper>();
    helper.lockUpdater = updater;
    MissionPageStats::dailyHuntingMissionHelper = helper;
}

// Builds one mode's button with its parts hidden or in their plain state; later changes go through
// the references stored in MissionModeButton. The area is needed besides the row because the daily
// hunt adds a helper beside the buttons.
void BuildModeButton(engine::Transform& area, const ModeRow& row) {
    engine::GameObject& object = Node(area, row.name, row.at);
    object.SetLayer(TouchScreenVal::kPressedLayer);
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    collider.size = kButtonSize;
    auto& menuButton = object.AddComponent<GUIElementMenuBtn>();
    menuButton.btnCollider = collider;
    // The step comes from the controller's own mapping of modes, so kModes carries no second copy
    // that could drift from it.
    menuButton.unlockStep = MissionSelectionController::UnlockStepOf(row.mode);
    auto& clicks = object.AddComponent<engine::Animation>();
    clicks.SetPlayAutomatically(false);
    clicks.AddClip(std::make_shared<engine::AnimationClip>(MissionModeButton::kClickClip, kClickSeconds),
                   MissionModeButton::kClickClip);

    auto& button = object.AddComponent<MissionModeButton>();
    button.mode = row.mode;
    button.modeBtn = menuButton;
    button.btnAnim = clicks;
    button.modeTextId = row.textId;
    // Smaller z lies nearer the camera, and the children are stacked by it: background 0.01,
    // select light 0.005, lock and particles 0, texts -0.02, the coming soon cover -0.03 and the
    // daily countdown -0.04. A new child needs a z that fits this order or it will cover, or
    // vanish behind, its neighbours.
    button.modeBG = Sprite(Node(object.transform(), "BG", {0, 0, 0.01f}));
    // The row's name becomes part of each picture's name: "Bosses" gives "mode_Bosses_bg",
    // "mode_Bosses_bg_completed" and "mode_Bosses_bg_tutorial_locked".
    const std::string base = std::string("mode_") + row.name;
    button.thisModeNormalBG = Picture(base + "_bg");
    button.missionModeBGSprite = Picture(base + "_bg_completed");
    button.tutorialLockedSprite = Picture(base + "_bg_tutorial_locked");
    button.modeBG->SetSprite(button.thisModeNormalBG);
    if (row.mode == MissionModes::Boss) button.modeBG->transform().SetLocalScale(engine::Vector3::one());
    engine::GameObject& lock = Node(object.transform(), "ModeLock");
    button.modeLock = Sprite(lock);
    // Only the renderer is switched off; the object stays active, so the animation player and fade
    // helper added to it next remain usable while the icon is hidden.
    button.modeLock->SetEnabled(false);
    button.lockAnimHelper = LockFader(lock);
    button.lockData = Mark("mode_lock");
    button.completedData = Mark("mode_completed");
    button.dailyLockData = Mark("mode_daily_lock");
    button.selectLight = Sprite(Node(object.transform(), "SelectLight", {0, 0, 0.005f}));
    button.selectLight->SetEnabled(false);
    button.lightColor = kGlow;
    engine::GameObject& sparks = Node(object.transform(), "Particles");
    button.particles = sparks.AddComponent<engine::ParticleSystem>();
    sparks.SetActive(false);
    engine::GameObject& cover = Node(object.transform(), "ComingSoon", {0, 0, -0.03f});
    Sprite(cover);
    cover.SetActive(false);
    button.comingSoon = cover;
    button.modeNameLabel = Text(object.transform(), "Name", {0, -0.6f, -0.02f});
    if (row.mode == MissionModes::DailyHunting) BuildDailyHuntLock(area, object);
    // The two freelance modes end here and keep modeProgressText and progressBarMask unset, so
    // code using those has to allow for their absence. Parts that every mode needs belong above
    // this return.
    if (row.mode == MissionModes::FreelancePrey || row.mode == MissionModes::FreelanceHunter) return;
    button.modeProgressText = Text(object.transform(), "Progress", {0, -0.85f, -0.02f});
    button.progressBarMask = ProgressBar(object.transform(), "ProgressBar", {-0.7f, -1.0f, -0.02f}, 1.4f);
}

// Fills the object of the ring template; it is run through the registration below, not called
// directly by the builders.
void BuildRing(engine::GameObject& ring) {
    ring.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(Material());
    ring.AddComponent<Circle>();
    ring.AddComponent<CircleSectionDraw>();
}

// Three text rows at y 0.5, 0 and -0.5, each with an icon at the same height: the water mark to
// the right of the objective, the reward icon and the damage warning to the left of theirs. Moving
// a row means moving its icon too.
void BuildPanel(engine::Transform& area) {
    engine::GameObject& object = Node(area, "MissionPanel", {0, 0.8f, -0.1f});
    auto& panel = object.AddComponent<MissionStatsHelper>();
    panel.objectiveTextMesh = Text(object.transform(), "Objective", {0, 0.5f, -0.01f});
    panel.rewardTextMesh = Text(object.transform(), "Reward", {0, 0, -0.01f});
    panel.recommendedDamageTextMesh = Text(object.transform(), "RecommendedDamage", {0, -0.5f, -0.01f});
    panel.rewardIcon = Sprite(Node(object.transform(), "RewardIcon", {-0.8f, 0, -0.01f}));
    panel.recommendedDamageWarning =
        Sprite(Node(object.transform(), "DamageWarning", {-0.8f, -0.5f, -0.01f}));
    panel.waterReq = Sprite(Node(object.transform(), "WaterReq", {0.8f, 0.5f, -0.01f}));
}

}  // namespace

void BuildMapModeButtons(engine::GameObject& mapMainWindow) {
    engine::GameObject& area = Node(mapMainWindow.transform(), "ModeArea");
    for (const ModeRow& row : kModes) BuildModeButton(area.transform(), row);
    // Starts at the x of the middle button and at the row's height of -1.6. Its z of -0.05 puts it
    // behind the buttons, which sit at -0.1.
    auto& ring =
        Node(area.transform(), "SelectionRing", {0, -1.6f, -0.05f}).AddComponent<ModeSelectionEmiter>();
    ring.circle = engine::Resources::LoadTemplate(kRingTemplate);
    BuildPanel(area.transform());
    auto& downloads = Node(area.transform(), "TierBundles").AddComponent<TierBundles>();
    downloads.currentTierTag = "tier";
    // The widget gets an object of its own so that it can start inactive while TierBundles on the
    // parent stays active and keeps a reference to it.
    engine::GameObject& widgetObject = Node(downloads.transform(), "TierDownload", {0, -2.6f, -0.1f});
    auto& widget = widgetObject.AddComponent<Vexmo::AssetBundles::DownloadAssistantTier>();
    widget.statusLabel = Text(widgetObject.transform(), "Status", {0, 0, -0.01f});
    widgetObject.SetActive(false);
    downloads.downloadAssistant = widget;
    // Without a page on the window the whole area is still built, but nothing receives the ring or
    // the downloads.
    if (auto* page = mapMainWindow.GetComponent<MissionSelectionPage>()) {
        page->selectionRing = ring;
        page->tierBundles = downloads;
    }
}

// Constructed during static initialisation, so the ring's builder is announced without any call
// from the page code.
static const ContentRegistration kModeRing{
    "menus-map-modes", [] { engine::Resources::RegisterTemplate(kRingTemplate, &BuildRing); }};

}  // namespace content
