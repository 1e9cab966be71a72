// The menu scene "MenuNEW": the menu camera and its touch router, the
// animated panels of every page with their slide clips
// ("ui/menu-panels.json"), the top bar, the profile panel, the bottom bars,
// the Map page's pictures, dots and rotator, and the buttons of
// "ui/menu-layout.json", each bound by name to a method of the menu
// controller, and the privacy-policy window (inactive) behind its start
// control. The builder only wires what the two files describe.

#include "content/code/menus/menu_scene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/code/content_registration.h"
#include "content/code/every_key.h"
#include "content/code/menus/bounties_page.h"
#include "content/code/menus/daily_features.h"
#include "content/code/menus/gun_page.h"
#include "content/code/menus/input_rebind_screen.h"
#include "content/code/menus/items_bar.h"
#include "content/code/menus/map_page_scene.h"
#include "content/code/menus/menu_parts.h"
#include "content/code/menus/shop_pages.h"
#include "content/code/menus/special_offer_parts.h"
#include "content/code/services/google_login_button.h"
#include "content/code/services/login_popup_template.h"
#include "content/code/services/privacy_policy_window.h"
#include "content/code/ui/widget_curves.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/json_fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/ortho_cam.h"
#include "game/data/string_label.h"
#include "game/economy/energy_unlimited.h"
#include "game/fx/effects/blend_render_cam.h"
#include "game/fx/effects/menu_blur.h"
#include "game/menus/animation_manager.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/map_bg.h"
#include "game/menus/map_pagination_handler.h"
#include "game/menus/map_rotator.h"
#include "game/menus/menu_play_button.h"
#include "game/menus/menu_touch_input.h"
#include "game/menus/mission_selection_page.h"
#include "game/menus/profile_manager.h"
#include "game/menus/top_bar_controller.h"
#include "game/player/input/input_rebind_window.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/tutorial/tutorial_positioner.h"
#include "game/ui/tutorial/tutorial_positioners_holder.h"
#include "game/ui/widgets/alpha_pulse_renderers.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/scale_to_screen.h"

namespace content {
namespace {

constexpr const char* kPanelFile = "ui/menu-panels";
constexpr const char* kLayoutFile = "ui/menu-layout";
constexpr float kUiDepth = 10;  // the panels lie this far ahead of the menu camera
constexpr const char* kMenuBlurShader = "Hidden/MenuBlur";

struct ClipSlide {
    std::string axis = "y";
    float from = 0;  // in off-screen distances
    float to = 0;
};

struct PanelEntry {
    std::string name;
    bool shown = false;
    // Away from the menu camera; a panel shown as a popup lies in front of
    // the popup background, which takes the touches meant for the panels behind.
    float depth = kUiDepth;
    std::vector<std::string> lowering;  // clips whose end lowers the UI animation counter
    std::vector<std::string> silent;    // clips that do not
};

struct PanelFile {
    float clipSeconds = 0.35f;
    float offScreen = 10;
    std::map<std::string, ClipSlide> clips;
    std::vector<PanelEntry> panels;
};

struct ButtonEntry {
    std::string name;
    std::string panel;
    float x = 0;
    float y = 0;
    std::string target;
    std::string method;
    // Given for the play button: the control's method on the main page and on
    // the gun page, in that order.
    std::vector<std::string> methodsToCalls;
    // "arrowLeft" and "arrowRight" make a page arrow; empty, a plain button.
    std::string kind;
};

struct LayoutFile {
    float cameraHalfHeight = 4;
    float buttonSize = 1;
    int mapCount = 5;
    float mapFadeSeconds = 0.5f;
    std::vector<ButtonEntry> buttons;
};

}  // namespace
}  // namespace content

template <>
struct engine::JsonFields<content::ClipSlide> {
    static constexpr auto fields = std::make_tuple(engine::Field("axis", &content::ClipSlide::axis),
                                                   engine::Field("from", &content::ClipSlide::from),
                                                   engine::Field("to", &content::ClipSlide::to));
};
template <>
struct engine::JsonFields<content::PanelEntry> {
    static constexpr auto fields = std::make_tuple(engine::Field("name", &content::PanelEntry::name),
                                                   engine::Field("shown", &content::PanelEntry::shown),
                                                   engine::Field("depth", &content::PanelEntry::depth),
                                                   engine::Field("lowering", &content::PanelEntry::lowering),
                                                   engine::Field("silent", &content::PanelEntry::silent));
};
template <>
struct engine::JsonFields<content::PanelFile> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("clipSeconds", &content::PanelFile::clipSeconds),
                        engine::Field("offScreen", &content::PanelFile::offScreen),
                        engine::Field("clips", &content::PanelFile::clips),
                        engine::Field("panels", &content::PanelFile::panels));
};
template <>
struct engine::JsonFields<content::ButtonEntry> {
    static constexpr auto fields = std::make_tuple(
        engine::Field("name", &content::ButtonEntry::name),
        engine::Field("panel", &content::ButtonEntry::panel), engine::Field("x", &content::ButtonEntry::x),
        engine::Field("y", &content::ButtonEntry::y), engine::Field("target", &content::ButtonEntry::target),
        engine::Field("method", &content::ButtonEntry::method),
        engine::Field("methodsToCalls", &content::ButtonEntry::methodsToCalls),
        engine::Field("kind", &content::ButtonEntry::kind));
};
template <>
struct engine::JsonFields<content::LayoutFile> {
    static constexpr auto fields =
        std::make_tuple(engine::Field("cameraHalfHeight", &content::LayoutFile::cameraHalfHeight),
                        engine::Field("buttonSize", &content::LayoutFile::buttonSize),
                        engine::Field("mapCount", &content::LayoutFile::mapCount),
                        engine::Field("mapFadeSeconds", &content::LayoutFile::mapFadeSeconds),
                        engine::Field("buttons", &content::LayoutFile::buttons));
};

namespace content {
namespace {

// Every menu scene reads the two files again, and the start's check reads
// them first: a file whose text is the one read last time keeps what was read
// from it.
template <class T>
std::shared_ptr<const T> ReadFile(const char* path) {
    struct Read {
        std::string text;
        std::shared_ptr<const T> file;
    };
    static std::mutex guard;
    static std::map<std::string, Read, std::less<>> reads;  // by path
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error(std::string("No menu file \"") + path + "\"");
    {
        const std::scoped_lock lock(guard);
        const auto last = reads.find(path);
        if (last != reads.end() && last->second.text == text->text) return last->second.file;
    }
    auto file = std::make_shared<T>();
    if (!TryReadEveryKey(text->text, *file)) {
        engine::Json document;
        try {
            *file = FromJsonKeeping<T>(text->text, document);
        } catch (const engine::JsonError& error) {
            throw std::runtime_error(std::string(path) + ".json: " + error.what());
        }
        RequireEveryKeyIn<T>(document, std::string(path) + ".json");
    }
    const std::scoped_lock lock(guard);
    reads.insert_or_assign(path, Read{std::move(text->text), file});
    return file;
}

// The controls a button may call: the menu controller and the pages' own.
constexpr const char* kTargets[] = {"menu", "mapPage", "gunPage", "rebindWindow"};
constexpr const char* kKinds[] = {"", "arrowLeft", "arrowRight"};

// Every button names a panel of the panel file, a known target and a known kind.
void CheckButtons(const LayoutFile& layout, const PanelFile& panelFile) {
    for (const ButtonEntry& entry : layout.buttons) {
        if (std::none_of(panelFile.panels.begin(), panelFile.panels.end(),
                         [&entry](const PanelEntry& panel) { return panel.name == entry.panel; }))
            throw std::runtime_error("No panel \"" + entry.panel + "\" for button \"" + entry.name +
                                     "\" in \"" + kLayoutFile + "\"");
        if (std::find(std::begin(kTargets), std::end(kTargets), entry.target) == std::end(kTargets))
            throw std::runtime_error("Button \"" + entry.name + "\" in \"" + kLayoutFile +
                                     "\" has an unknown target \"" + entry.target + "\"");
        if (std::find(std::begin(kKinds), std::end(kKinds), entry.kind) == std::end(kKinds))
            throw std::runtime_error("Button \"" + entry.name + "\" in \"" + kLayoutFile +
                                     "\" has an unknown kind \"" + entry.kind + "\"");
    }
}

using menu_parts::Material;
using menu_parts::Sprite;

engine::GameObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
    return menu_parts::Node(parent, name, local);
}

StringLabel& Label(engine::Transform& parent, const std::string& name, engine::Vector3 at = {}) {
    return menu_parts::Text(parent, name, at);
}

engine::TransformProperty Axis(const ClipSlide& slide) {
    return slide.axis == "x" ? engine::TransformProperty::LocalPositionX
                             : engine::TransformProperty::LocalPositionY;
}

AnimationHelper& Animated(engine::GameObject& object) {
    auto& player = object.AddComponent<engine::Animation>();
    player.SetPlayAutomatically(false);
    auto& helper = object.AddComponent<AnimationHelper>();
    helper.anim = engine::Ref<engine::Animation>(player);
    return helper;
}

void AddClip(engine::Animation& player, const std::string& name, float seconds, bool lowers,
             const ClipSlide* slide, float offScreen) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
    if (slide != nullptr) {
        clip->SetCurve(
            "", Axis(*slide),
            engine::AnimationCurve::EaseInOut(0, slide->from * offScreen, seconds, slide->to * offScreen));
    }
    if (lowers) clip->AddEvent(seconds, "AnimationEnded");
    player.AddClip(clip, name);
}

const ClipSlide& SlideOf(const PanelFile& file, const std::string& clip) {
    const auto found = file.clips.find(clip);
    if (found == file.clips.end())
        throw std::runtime_error("No clip \"" + clip + "\" in \"" + kPanelFile + "\"");
    return found->second;
}

// The panels' parent lies kUiDepth ahead of the menu camera, so a shown
// panel of that depth is at its parent's origin, where the page machine puts
// a bar holder back ("centerPosition").
float LocalDepth(const PanelEntry& entry) {
    return entry.depth - kUiDepth;
}

// A hidden panel waits where its first clip starts from.
engine::Vector3 HiddenPosition(const PanelFile& file, const PanelEntry& entry) {
    const std::vector<std::string>& clips = entry.lowering.empty() ? entry.silent : entry.lowering;
    const float z = LocalDepth(entry);
    if (clips.empty()) return {0, file.offScreen, z};
    const ClipSlide& slide = SlideOf(file, clips.front());
    const float off = (slide.from != 0 ? slide.from : slide.to) * file.offScreen;
    return slide.axis == "x" ? engine::Vector3{off, 0, z} : engine::Vector3{0, off, z};
}

std::map<std::string, engine::GameObject*> BuildPanels(engine::Transform& parent, const PanelFile& file) {
    std::map<std::string, engine::GameObject*> panels;
    for (const PanelEntry& entry : file.panels) {
        const engine::Vector3 at =
            entry.shown ? engine::Vector3{0, 0, LocalDepth(entry)} : HiddenPosition(file, entry);
        engine::GameObject& object = Child(parent, entry.name, at);
        AnimationHelper& helper = Animated(object);
        for (const std::string& clip : entry.lowering)
            AddClip(*helper.anim, clip, file.clipSeconds, true, &SlideOf(file, clip), file.offScreen);
        for (const std::string& clip : entry.silent)
            AddClip(*helper.anim, clip, file.clipSeconds, false, &SlideOf(file, clip), file.offScreen);
        panels[entry.name] = &object;
    }
    return panels;
}

engine::Ref<AnimationHelper> HelperOf(const std::map<std::string, engine::GameObject*>& panels,
                                      const std::string& name) {
    const auto found = panels.find(name);
    if (found == panels.end())
        throw std::runtime_error("No panel \"" + name + "\" in \"" + kPanelFile + "\"");
    return engine::Ref<AnimationHelper>(*found->second->GetComponent<AnimationHelper>());
}

void WirePanels(AnimationManager& manager, const std::map<std::string, engine::GameObject*>& panels) {
    const std::pair<const char*, engine::Ref<AnimationHelper> AnimationManager::*> fields[] = {
        {"gunName", &AnimationManager::gunName},
        {"shopSelection", &AnimationManager::shopSelection},
        {"shopGold", &AnimationManager::shopGold},
        {"shopEnergy", &AnimationManager::shopEnergy},
        {"shopDiamonds", &AnimationManager::shopDiamonds},
        {"shopFreeResources", &AnimationManager::shopFreeResources},
        {"bottomBarMain", &AnimationManager::bottomBarMain},
        {"bottomBarGun", &AnimationManager::bottomBarGun},
        {"profileWindow", &AnimationManager::profileWindow},
        {"backButton", &AnimationManager::backButton},
        {"gunWindow", &AnimationManager::gunWindow},
        {"gunCamera", &AnimationManager::gunCamera},
        {"itemsPage", &AnimationManager::itemsPage},
        {"bountiesPage", &AnimationManager::bountiesPage},
        {"dailyMissionsPage", &AnimationManager::dailyMissionsPage},
        {"mapMainWindow", &AnimationManager::mapMainWindow},
        {"mapPaginator", &AnimationManager::mapPaginator},
        {"mapPaginatorLeft", &AnimationManager::mapPaginatorLeft},
        {"mapPaginatorRight", &AnimationManager::mapPaginatorRight},
        {"itemsBar", &AnimationManager::itemsBar},
        {"dailyReward", &AnimationManager::dailyReward},
        {"dailyRewardNext", &AnimationManager::dailyRewardNext},
        {"dailyRewardPrev", &AnimationManager::dailyRewardPrev},
        {"topBar", &AnimationManager::topBar},
        {"gunNextBtn", &AnimationManager::gunNextBtn},
        {"gunPrevBtn", &AnimationManager::gunPrevBtn},
        {"gunPaginator", &AnimationManager::gunPaginator},
    };
    for (const auto& [name, field] : fields) manager.*field = HelperOf(panels, name);
}

// The pictures fade through their own clips; the fades' colours are set by MapBG.
MapBG& BuildMapBackground(engine::Transform& parent, const LayoutFile& layout) {
    engine::GameObject& object = Child(parent, "MapBG", {0, 0, kUiDepth + 1});
    auto& background = object.AddComponent<MapBG>();
    for (int map = 1; map <= layout.mapCount; ++map) {
        engine::GameObject& picture = Child(object.transform(), "Map" + std::to_string(map));
        engine::SpriteRenderer& sprite = Sprite(picture);
        sprite.color = {1, 1, 1, 0};
        AnimationHelper& fader = Animated(picture);
        AddClip(*fader.anim, "FadeInAlpha", layout.mapFadeSeconds, true, nullptr, 0);
        AddClip(*fader.anim, "FadeOutAlpha", layout.mapFadeSeconds, true, nullptr, 0);
        background.mapsSprites.emplace_back(sprite);
        background.maps.emplace_back(fader);
    }
    // The drift limit is the x of the marker's parent, read the first time the marker is drawn.
    engine::GameObject& limit = Child(object.transform(), "DriftLimit", {0.5f, 0, 0});
    engine::GameObject& marker = Child(limit.transform(), "Marker");
    Sprite(marker);
    marker.AddComponent<AnimMaxPosSetter>().mapBG = engine::Ref<MapBG>(background);
    return background;
}

void BuildMapDots(engine::GameObject& paginator, const LayoutFile& layout) {
    auto& dots = paginator.AddComponent<MapPaginationHandler>();
    for (int map = 0; map < layout.mapCount; ++map) {
        engine::GameObject& dot = Child(paginator.transform(), "Dot" + std::to_string(map),
                                        {-1.0f + 0.5f * static_cast<float>(map), -3, 0});
        Sprite(dot);
        dots.paginationBlocks.emplace_back(dot);
    }
    StringLabel& name = Label(paginator.transform(), "MapName", {0, -2.5f, 0});
    dots.mapNameLabel = engine::Ref<StringLabel>(name);
    auto& fade = name.gameObject().AddComponent<AlphaPulseTextMesh>();
    dots.fadeText = engine::Ref<AlphaPulse>(fade);
    engine::GameObject& rotator = Child(paginator.transform(), "MapRotator");
    auto& halves = rotator.AddComponent<MapRotator>();
    halves.left = engine::Ref<engine::GameObject>(Child(rotator.transform(), "Left", {-1, 0, 0}));
    halves.right = engine::Ref<engine::GameObject>(Child(rotator.transform(), "Right", {1, 0, 0}));
}

BasicButton& BuildButton(engine::Transform& parent, const ButtonEntry& entry, engine::Component& control,
                         float side) {
    const bool arrow = !entry.kind.empty();
    // An arrow's press pushes its parent, which must not be the sliding panel.
    engine::Transform& holder =
        arrow ? Child(parent, entry.name + "Slot", {entry.x, entry.y, 0}).transform() : parent;
    engine::GameObject& object =
        Child(holder, entry.name, arrow ? engine::Vector3{} : engine::Vector3{entry.x, entry.y, 0});
    object.SetLayer(TouchScreenVal::kPressedLayer);
    engine::SpriteRenderer& face = Sprite(object);
    object.AddComponent<engine::BoxCollider2D>().size = {side, side};
    BasicButton* button = nullptr;
    if (arrow) {
        auto& pager = object.AddComponent<PaginationButton>();
        pager.isLeft = entry.kind == "arrowLeft";
        pager.paginationCurve = WidgetCurve("PaginationPress");
        button = &pager;
    } else if (entry.methodsToCalls.empty()) {
        button = &object.AddComponent<BasicButton>();
    } else {
        auto& play = object.AddComponent<MenuPlayButton>();
        play.methodsToCalls = entry.methodsToCalls;
        button = &play;
    }
    button->button = engine::Ref<engine::SpriteRenderer>(face);
    button->control = engine::Ref<engine::Component>(control);
    button->methodToCall = entry.method;
    return *button;
}

// The panels sit at the layout's own positions; a button's panel carries it
// off screen with its slides, so only the page shown can be tapped.
void BuildButtons(const LayoutFile& layout, std::map<std::string, engine::GameObject*> panels,
                  MainMenuController& menu, TopBarController& bar) {
    // The main bar's buttons sit on its holder, which the page machine hides
    // on the gun page while the bar's panel slides.
    panels.at("bottomBarMain") = menu.backBarMain.Get();
    for (const ButtonEntry& entry : layout.buttons) {
        if (entry.target != "menu") continue;  // the pages' own, built with their pages
        BasicButton& button =
            BuildButton(panels.at(entry.panel)->transform(), entry, menu, layout.buttonSize);
        const engine::Ref<BasicButton> ref(button);
        if (entry.name == "BackButton") bar.backBtn = ref;
        if (entry.name == "EnergyPlus") {
            bar.energyPlus = ref;
            // Unlimited energy needs no more.
            auto& off = button.gameObject().AddComponent<DisableButtonUnlimitedEnergy>();
            off.button = ref;
        }
        if (entry.name == "GoldPlus") bar.goldPlus = ref;
        if (entry.name == "DiamondPlus") bar.diamondPlus = ref;
        if (entry.name == "FreeGoldButton") bar.freeGoldButton = ref;
        if (entry.name == "LeaderBoardsBtn")
            menu.leaderBoardsBtn = engine::Ref<engine::GameObject>(button.gameObject());
        if (entry.name == "GoogleLoginBtn")
            menu.googleLoginBtn = engine::Ref<engine::GameObject>(button.gameObject());
    }
}

// The buttons that call a page's own control, by name, once the pages are built.
ButtonsByName BuildPageButtons(const LayoutFile& layout,
                               const std::map<std::string, engine::GameObject*>& panels,
                               const std::map<std::string, engine::Component*>& controls) {
    ButtonsByName built;
    for (const ButtonEntry& entry : layout.buttons) {
        const auto control = controls.find(entry.target);
        if (control == controls.end() || control->second == nullptr) continue;
        built[entry.name] =
            &BuildButton(panels.at(entry.panel)->transform(), entry, *control->second, layout.buttonSize);
    }
    return built;
}

// The menu tutorial's anchors, each on the button its hints point at: the
// gun bar's play button, the gun page's gold price, the Map page's mode
// buttons and its play button.
constexpr std::pair<const char*, const char*> kTutorialAnchors[] = {
    {"MenuPlayBtn", "MapButton"},
    {"BuyGunGoldBtn", "GoldButton"},
    {"MainContractMode", "MainContracts"},
    {"FreelancePreyMode", "PreyHunting"},
    {"FreelanceHunterMode", "PredatorHunting"},
    {"DailyHuntMode", "DailyHunting"},
    {"MissionPagePlay", "MapPlayBtn"},
};

// The first object of that name below `parent`, depth first.
engine::Transform* FindBelow(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = *parent.GetChild(i);
        if (child.gameObject().name() == name) return &child;
        if (engine::Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// A button the scene lacks is bad content.
TutorialPositionersHolder& BuildTutorialAnchors(engine::GameObject& root) {
    auto& holder = root.AddComponent<TutorialPositionersHolder>();
    for (const auto& [anchor, buttonName] : kTutorialAnchors) {
        engine::Transform* button = FindBelow(root.transform(), buttonName);
        if (button == nullptr)
            throw std::runtime_error(std::string("No button \"") + buttonName +
                                     "\" for the tutorial anchor \"" + anchor + "\" in \"MenuNEW\"");
        auto& positioner = Child(*button, anchor).AddComponent<TutorialPositioner>();
        holder.tutorialPositions.Add(anchor, engine::Ref<TutorialPositioner>(positioner));
    }
    return holder;
}

// The blurred background the menus can lay behind a page: the menu camera
// hands one frame, on request, to the blur, whose result a picture behind the
// panels shows. The camera's hand-over waits switched off until asked.
void BuildMenuBlur(engine::GameObject& root, engine::Camera& camera) {
    camera.gameObject().AddComponent<BlendRenderCam>().SetEnabled(false);
    engine::GameObject& background = Child(root.transform(), "MenuBlurBG", {0, 0, kUiDepth + 1});
    engine::SpriteRenderer& picture = Sprite(background);
    // The blurred frame covers the whole view, whatever the screen's shape.
    background.AddComponent<ScaleToScreen>();
    auto blend = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    blend->name = "MenuBlurBlend";
    picture.SetSharedMaterial(blend);
    auto& blur = background.AddComponent<MenuBlur>();
    blur.blurShader = engine::Shader::Find(kMenuBlurShader);
    blur.blendMaterial = blend;
}

void BuildMenuScene() {
    const std::shared_ptr<const PanelFile> panelRead = ReadFile<PanelFile>(kPanelFile);
    const std::shared_ptr<const LayoutFile> layoutRead = ReadFile<LayoutFile>(kLayoutFile);
    const PanelFile& panelFile = *panelRead;
    const LayoutFile& layout = *layoutRead;
    CheckButtons(layout, panelFile);

    engine::GameObject& root = engine::GameObject::Create("MenuNEW");
    auto& camera = Child(root.transform(), "MenuCamera").AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = layout.cameraHalfHeight;
    // The menu's interface camera: rollers, sliders, hints and screen scaling convert through it.
    camera.gameObject().AddComponent<OrthoCam>();
    root.AddComponent<MenuTouchInput>().menuCamera = engine::Ref<engine::Camera>(camera);
    BuildMenuBlur(root, camera);

    engine::GameObject& ui = Child(root.transform(), "Panels", {0, 0, kUiDepth});
    const std::map<std::string, engine::GameObject*> panels = BuildPanels(ui.transform(), panelFile);
    auto& manager = root.AddComponent<AnimationManager>();
    WirePanels(manager, panels);
    manager.mapBGManager = engine::Ref<MapBG>(BuildMapBackground(root.transform(), layout));
    BuildMapDots(*panels.at("mapPaginator"), layout);
    BuildMapPage(*panels.at("mapMainWindow"), *panels.at("mapPaginator"));

    engine::GameObject& profilePanel = *panels.at("profileWindow");
    auto& profile = profilePanel.AddComponent<ProfileManager>();
    profile.animationHelper = manager.profileWindow;
    profilePanel.SetActive(false);

    TopBarController& bar = menu_parts::TopBar(*panels.at("topBar"));
    engine::GameObject& mainBG = Child(root.transform(), "MainBG", {0, 0, kUiDepth + 2});
    engine::SpriteRenderer& mainPicture = Sprite(mainBG);
    mainBG.AddComponent<ScaleToScreen>();
    engine::GameObject& weaponBG = Child(root.transform(), "WeaponBG", {0, 0, kUiDepth + 2});
    // Hidden and shown by its "Visible" switch; the two looks are scene art.
    auto controller = std::make_shared<engine::AnimatorController>("WeaponBG");
    controller->AddParameter("Visible", engine::AnimatorControllerParameterType::Bool);
    engine::AnimatorControllerLayer& layer = controller->AddLayer("Base");
    layer.AddState("Hidden");
    layer.AddState("Shown");
    weaponBG.AddComponent<engine::Animator>().SetRuntimeAnimatorController(controller);

    auto& menu = root.AddComponent<MainMenuController>();
    menu.animationManager = engine::Ref<AnimationManager>(manager);
    menu.topBarController = engine::Ref<TopBarController>(bar);
    menu.profile = engine::Ref<ProfileManager>(profile);
    menu.backBarMain =
        engine::Ref<engine::GameObject>(Child(panels.at("bottomBarMain")->transform(), "MainBar"));
    menu.backBarGunHolder = engine::Ref<engine::GameObject>(*panels.at("bottomBarGun"));
    menu.mainBG = engine::Ref<engine::Renderer>(mainPicture);
    menu.weaponBGAnimator = engine::Ref<engine::Animator>(*weaponBG.GetComponent<engine::Animator>());
    menu.popupCamera = engine::Ref<engine::Camera>(camera);
    menu.freeGoldAndWeaponText =
        engine::Ref<StringLabel>(Label(panels.at("topBar")->transform(), "FreeGoldText", {5.5f, 3.0f, 0}));
    BuildButtons(layout, panels, menu, bar);
    BuildGunPage(panels);
    auto* mapPage = panels.at("mapMainWindow")->GetComponent<MissionSelectionPage>();
    InputRebindWindow& rebind = BuildInputRebindWindow(ui.transform());
    // The main bar's buttons sit on its holder, as in BuildButtons.
    std::map<std::string, engine::GameObject*> pagePanels = panels;
    pagePanels.at("bottomBarMain") = menu.backBarMain.Get();
    const ButtonsByName pageButtons = BuildPageButtons(layout, pagePanels,
                                                       {{"mapPage", mapPage},
                                                        {"gunPage", GunSelectionController::instance.Get()},
                                                        {"rebindWindow", &rebind}});
    WireMapPageButtons(pageButtons);
    WireGunPageButtons(pageButtons);
    // No strip is seen in the menu's first frame, which builds every page.
    BuildShopPages(panels, true);
    BuildItemsBar(*panels.at("itemsBar"));
    BuildSpecialOfferParts(root);
    menu.centerPosition = menu.backBarMain->transform().localPosition();
    // The daily missions page is off until it opens.
    content::BuildDailyFeatures(menu, true);
    content::BuildGoogleLogin(menu, *menu.backBarMain);
    content::BuildBountiesPage(menu, panels);
    menu.tutorialPositionHolder = engine::Ref<TutorialPositionersHolder>(BuildTutorialAnchors(root));
    AddPrivacyPolicyWindow();
    PlaceLoginPrompt(root.transform());
}

}  // namespace

std::vector<std::string> MenuPanelNames() {
    std::vector<std::string> names;
    for (const PanelEntry& entry : ReadFile<PanelFile>(kPanelFile)->panels) names.push_back(entry.name);
    return names;
}

void CheckMenuPanels() {
    const std::shared_ptr<const PanelFile> read = ReadFile<PanelFile>(kPanelFile);
    const PanelFile& panels = *read;
    try {
        if (panels.panels.empty()) throw std::runtime_error("no panels");
        for (const PanelEntry& entry : panels.panels) {
            for (const std::vector<std::string>* clips : {&entry.lowering, &entry.silent}) {
                for (const std::string& clip : *clips) (void)SlideOf(panels, clip);
            }
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string(kPanelFile) + ".json: " + error.what());
    }
}

void CheckMenuFiles() {
    CheckButtons(*ReadFile<LayoutFile>(kLayoutFile), *ReadFile<PanelFile>(kPanelFile));
}

static const ContentRegistration kMenuScene{
    "menus", [] { engine::SceneManager::RegisterScene("MenuNEW", BuildMenuScene); }};

}  // namespace content
