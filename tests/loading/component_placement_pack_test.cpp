// Every component class of the game is placed by the shipped pack: each
// registered scene is built and each registered template (the popups are
// templates) is copied, and the component types they hold are collected.
// A class the pack never places is either named in the reasons table below or
// in the list of what the shipped game does not place yet; a required link
// is checked on every component of its class the pack places.
//
// The classes are read from the code, so a new component needs no entry here
// until the pack fails to place it: a class declared in game/ whose bases
// lead to the engine's component base is a component class. A class others
// derive from is placed when it or any class derived from it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "content/code/content_pack.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"
#include "game/core/pool_template.h"
#include "game/core/static_reset.h"
#include "game/economy/bounty_item_element.h"
#include "game/enemy/enemy_detect.h"
#include "game/enemy/route_build_queue.h"
#include "game/menus/gun_selection_rotation.h"
#include "game/menus/main_menu_controller.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/player/hud/game_gui_slide_button.h"
#include "game/player/hud/gameplay_gui_setup.h"
#include "game/player/hud/item_slider_anim.h"
#include "game/player/look/fps_controller.h"
#include "game/tools/raycast/quorrel.h"
#include "game/tools/raycast/ray_cast_advanced.h"
#include "game/ui/widgets/bar_mask_new.h"
#include "game/ui/widgets/roller.h"
#include "game/ui/widgets/ui_vertical_limiter.h"

// A named namespace: the folder's tests are compiled together.
namespace component_placement {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The component classes, read from the code

struct ComponentClass {
    std::string fullName;  // as the engine names a live component: "Vexmo.Ads.AdManager"
    std::string shortName;
    std::string file;                // relative to the source folder
    std::vector<std::string> bases;  // short names
};

[[nodiscard]] std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[nodiscard]] std::string WithoutTemplateArguments(const std::string& text) {
    std::string out;
    int depth = 0;
    for (const char c : text) {
        if (c == '<') ++depth;
        if (depth == 0) out += c;
        if (c == '>' && depth > 0) --depth;
    }
    return out;
}

[[nodiscard]] std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// The short names of a class head's bases ("public engine::Component, public
// ILangUpdatable" gives Component and ILangUpdatable).
[[nodiscard]] std::vector<std::string> BaseNames(const std::string& list) {
    std::vector<std::string> bases;
    std::stringstream parts(WithoutTemplateArguments(list));
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = Trimmed(part);
        for (const char* word : {"public ", "protected ", "private ", "virtual "})
            if (part.rfind(word, 0) == 0) part = Trimmed(part.substr(std::string(word).size()));
        if (const size_t colon = part.rfind("::"); colon != std::string::npos) part = part.substr(colon + 2);
        if (!part.empty()) bases.push_back(part);
    }
    return bases;
}

// The namespace open at each offset of a file, from its `namespace X {` lines
// and the `}  // namespace` comments the formatter keeps on their ends.
[[nodiscard]] std::string NamespaceAt(const std::string& text, size_t offset) {
    static const std::regex opening(R"re((?:^|\n)namespace\s*([\w:]*)\s*\{|(?:^|\n)\}\s*//\s*namespace)re");
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), opening); it != std::sregex_iterator();
         ++it) {
        if (static_cast<size_t>(it->position()) >= offset) break;
        if (it->str().find('{') != std::string::npos) {
            open.push_back((*it)[1]);
        } else if (!open.empty()) {
            open.pop_back();
        }
    }
    std::string joined;
    for (const std::string& name : open) {
        if (name.empty()) continue;
        joined += (joined.empty() ? "" : "::") + name;
    }
    return joined;
}

void ReadClasses(const fs::path& file, std::vector<ComponentClass>& classes) {
    const std::string text = ReadAll(file);
    static const std::regex head(
        R"re((template\s*<[^{};]*>\s*)?\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^;{()]+)\{)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        const size_t at = static_cast<size_t>(match.position());
        if (at >= 5 && text.compare(at - 5, 5, "enum ") == 0) continue;
        ComponentClass found;
        found.shortName = match[2];
        const std::string space = NamespaceAt(text, at);
        found.fullName = engine::DottedName(space.empty() ? found.shortName : space + "::" + found.shortName);
        found.file = fs::relative(file, HUNT_SOURCE_DIR).string();
        found.bases = BaseNames(match[3]);
        classes.push_back(std::move(found));
    }
}

// The classes of game/ that derive, through any chain of bases in game/ or
// engine/, from the engine's component base.
[[nodiscard]] std::vector<ComponentClass> GameComponentClasses() {
    std::vector<ComponentClass> engineClasses;
    std::vector<ComponentClass> gameClasses;
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(HUNT_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            ReadClasses(path, std::string(folder) == "engine" ? engineClasses : gameClasses);
        }
    }
    std::set<std::string> components{"Component"};
    auto spread = [&](const std::vector<ComponentClass>& classes) {
        bool grew = false;
        for (const ComponentClass& each : classes) {
            if (components.count(each.shortName)) continue;
            for (const std::string& base : each.bases) {
                if (components.count(base)) {
                    components.insert(each.shortName);
                    grew = true;
                    break;
                }
            }
        }
        return grew;
    };
    while (spread(engineClasses) || spread(gameClasses)) {
    }
    std::vector<ComponentClass> found;
    for (const ComponentClass& each : gameClasses)
        if (components.count(each.shortName)) found.push_back(each);
    return found;
}

// ---------------------------------------------------------------------------
// The links the component classes cannot do without

// Whether the link is set on a component; none when the component is not of
// the link's class (two classes may share a short name).
using LinkCheck = std::function<std::optional<bool>(const engine::Component&)>;

struct RequiredLink {
    const char* type;   // the component's short name
    const char* field;  // as the class names it
    LinkCheck isSet;
};

template <class T, class Field>
[[nodiscard]] LinkCheck Linked(Field T::*field) {
    return [field](const engine::Component& component) -> std::optional<bool> {
        const auto* owner = dynamic_cast<const T*>(&component);
        if (owner == nullptr) return std::nullopt;
        const auto& value = owner->*field;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, PoolTemplate>) {
            return !std::holds_alternative<std::monostate>(value);
        } else {
            return static_cast<bool>(value);
        }
    };
}

// A list that needs one entry a kind of use, as the demo shooters' fire
// rates need one a fire type they time. The class is named, not deduced: the
// field may be its base's, which other classes share.
template <class T, class Item>
[[nodiscard]] LinkCheck HoldsAtLeast(std::vector<Item> T::*field, size_t count) {
    return [field, count](const engine::Component& component) -> std::optional<bool> {
        const auto* owner = dynamic_cast<const T*>(&component);
        if (owner == nullptr) return std::nullopt;
        return (owner->*field).size() >= count;
    };
}

// A link found by the component itself when it is created (the demo
// shooter's animator) is set only where the component is created: the scenes
// are, the templates' copies are not.
const RequiredLink kRequiredLinks[] = {
    {"BarMaskNew", "barEnd", Linked(&BarMaskNew::barEnd)},
    {"BountyItemElement", "barMask", Linked(&BountyItemElement::barMask)},
    {"EnemyDetect", "enemyInfo", Linked(&EnemyDetect::enemyInfo)},
    {"FPSController", "swayController", Linked(&FPSController::swayController)},
    {"GameplayGUISetup", "uiVertical", Linked(&GameplayGUISetup::uiVertical)},
    {"GunSelectionRotation", "RotationPivot", Linked(&GunSelectionRotation::RotationPivot)},
    {"MainMenuController", "tutorialPositionHolder", Linked(&MainMenuController::tutorialPositionHolder)},
    {"GameGUISlideButton", "control", Linked(&GameGUISlideButton::control)},
    {"GameGUISlideButton", "uiSliderAnim", Linked(&GameGUISlideButton::uiSliderAnim)},
    {"ItemSliderAnim", "button", Linked(&ItemSliderAnim::button)},
    {"ItemSliderAnim", "dragUI", Linked(&ItemSliderAnim::dragUI)},
    {"MissionEnemyBundles", "arrowPointerTemplate", Linked(&MissionEnemyBundles::arrowPointerTemplate)},
    {"Quorrel", "anim", Linked(&Quorrel::anim)},
    {"Quorrel", "cam", Linked(&Quorrel::cam)},
    {"Quorrel", "fireRates", HoldsAtLeast<Quorrel, float>(&Quorrel::fireRates, 3)},
    {"RayCastAdvanced", "cam", Linked<RayCastAdvanced, engine::Ref<engine::Camera>>(&RayCastAdvanced::cam)},
    {"RayCastAdvanced", "fireRates", HoldsAtLeast<RayCastAdvanced, float>(&RayCastAdvanced::fireRates, 3)},
    {"Roller", "slider", Linked(&Roller::slider)},
    {"UIVerticalLimiter", "cam", Linked(&UIVerticalLimiter::cam)},
};

// ---------------------------------------------------------------------------
// What the pack places nowhere, and why

// A class the pack places nowhere because nothing should: the reason says why.
struct PlacedNowhere {
    const char* type;  // the class's short name
    const char* reason;
};

constexpr const char* kMadeAtRunTime =
    "made by the code at run time, on an object of its own or of its owner";
constexpr const char* kMadeOnFirstUse =
    "a single instance made on first use, on a scene-surviving object of its own";
constexpr const char* kRouteAuthoring =
    "a route author's marker: the shipped routes are data files, read without scene markers";
constexpr const char* kDevelopmentTool =
    "a development tool or debug screen, part of no scene the game ships";
constexpr const char* kButtonLock =
    "a lock or greyed look for a menu button a main step keeps closed: the menu tutorial names no "
    "button that waits for a step, its lessons lead the player through the hints instead";
constexpr const char* kBossPresentationPiece =
    "a boss presentation piece its clips call: which a boss uses is its assets' choice, and every shipped "
    "boss presents with the close-up rig, whose clips call none of it";
constexpr const char* kCameraTool =
    "a camera tool no other part uses: where it sits is scene data, and no shipped camera or object asks "
    "for it";

const PlacedNowhere kPlacedNowhere[] = {
    {"AdConfigDownloader", kMadeAtRunTime},
    {"AdConfigHandler", "created by the advert manager's initialisation"},
    {"AdMobManager", kMadeOnFirstUse},
    {"AdsListener", "added by the generic advert manager to its own object"},
    {"AgeTagManager", "added by the generic advert manager to its own object during its initialisation"},
    {"AimControl",
     "an aim marker no scene names: the gamepad aims through the look controller, and no screen shows a "
     "marker moved by the aim axes"},
    {"AimHelper",
     "an aim marker nothing drives: no caller starts its aim, sets its start point or fills its "
     "hold-off"},
    {"AnimatorTester", kDevelopmentTool},
    {"AssetBundleShaderConnector",
     "reconnects a material a bundle brought without its shader: the pack makes every material with its "
     "shader, and its bundles are built in"},
    {"AssetGPULoader", kMadeAtRunTime},
    {"AttackSlot", kRouteAuthoring},
    {"AuthorizedRequest", "the sheet access's requester adds one to its object for each request"},
    {"AuthManager", "made by the sheet access on first use; its debug screen shows it"},
    {"AutoScaleResizer", "a development aid of the bundle module's debug list"},
    {"BlurEnemyCam",
     "a data holder without behaviour (a camera, a texture, a shader and a material); nothing reads it"},
    {"BossAnimEnd", kBossPresentationPiece},
    {"CameraFovCalc", kCameraTool},
    {"Chart", kDevelopmentTool},
    {"Control", "the sheet access module's debug screen"},
    {"DeactivateButton", kButtonLock},
    {"DebugAssetBundles", "a development aid of the bundle module"},
    {"DebugAttackArea", kDevelopmentTool},
    {"DebugBundlesButtons", "a development aid of the bundle module"},
    {"DebugMenu", kDevelopmentTool},
    {"DebugPrinter", "added by the ads sample's counter incrementer"},
    {"DebugSP", kDevelopmentTool},
    {"Dissolve", "its dissolve routine has no caller, so it never burns an object away"},
    {"DissolveOnClick", "it starts only while its pointer-over flag is set, and nothing sets that flag"},
    {"DissolveOnSceneLoad",
     "burns its object away from its scene's start: no part names an object that should, and no shipped "
     "scene holds one"},
    {"DownloadManager", kMadeAtRunTime},
    {"DriveFileGetter", kMadeAtRunTime},
    {"EnemyPool", "the mission's enemy bundles make one pool a kind of enemy at run time"},
    {"GamePadtester", kDevelopmentTool},
    {"GlobalTextHelper", kDevelopmentTool},
    {"InfravisionTest", kDevelopmentTool},
    {"InfravisionTester", kDevelopmentTool},
    {"KillShootCamera",
     "the earlier, animator-driven kill camera: no operation calls it, the two-cut kill cam took its place"},
    {"KillShot", kDevelopmentTool},
    {"Loader",
     "the older loading screen: nothing makes it current or plays its clips; the stone, mission and boss "
     "loaders cover every scene change"},
    {"LoggerUI", "the sheet access module's debug screen"},
    {"LookAtPlayerCamera",
     "a facing sprite's helper hung on no object: the shipped world-space sprites (the health bars, the "
     "target's arrow, the hit clouds) face the player's camera by their own components"},
    {"LowDisabler", "a marker without data or behaviour that scenes may carry; nothing reads it"},
    {"MiniTopBar",
     "a diamonds counter for a screen without the full top bar; no screen is named for it, and every "
     "screen that shows diamonds carries the full bar"},
    {"MockAd", "the editor's advert stand-in, added by the mock setter"},
    {"MockAdLoader", "the editor's advert stand-in, added by the mock setter"},
    {"MouseEventSupressor",
     "a scene-surviving guard no scene names; the engine sends scene colliders no pointer messages to "
     "suppress"},
    {"NavMeshDebug", kDevelopmentTool},
    {"NavPointSpawn", kRouteAuthoring},
    {"NoiseSetter",
     "no object is named for it to move: the one sway shake placed, the QTE rig's, sits on cameras whose "
     "turns the QTE parts set themselves"},
    {"NotificationMain", kMadeAtRunTime},
    {"PlayDebug", kDevelopmentTool},
    {"ProgressBar", "a development aid of the bundle module's debug list"},
    {"QTEButton", "names a target and a method but has no behaviour; nothing reads either"},
    {"QuadSpawn", kRouteAuthoring},
    {"QucikRoller", "a strip that coasts from the push its scene object gives it; no screen is named for it"},
    {"QuorrelAppRater", kMadeOnFirstUse},
    {"ReplacementTest", kDevelopmentTool},
    {"RotationFollow", kCameraTool},
    {"Route", kRouteAuthoring},
    {"Request", "the sheet access's requester adds one to its object for each request"},
    {"Requester", kMadeAtRunTime},
    {"SceneObjectEnabler",
     "relays its object's activation as the messages \"Enable\" and \"Disable\": no component of the game "
     "answers either"},
    {"runRawrrrSloMo", kBossPresentationPiece},
    {"SOExampleBehaviour", kDevelopmentTool},
    {"SpecialItemElement", "the energy page adds it to its slot at run time"},
    {"Spinner", "a development aid of the bundle module's debug list"},
    {"StandardRater", "the rater sample's prompt, made on first use by its scene"},
    {"StaticRoutineAnchor", kMadeOnFirstUse},
    {"SwrveUserAttributesManager", "used only through its static operations"},
    {"TouchCamController",
     "the button-only router of a scene without aim: the map's input reader and the menu's touch input route "
     "their scenes' touches, and a second router would press each widget twice"},
    {"TSVFileItem", "the sheet access module's debug screen"},
    {"TSVFileItemList", "the sheet access module's debug screen"},
    {"TSVLoader", kMadeAtRunTime},
    {"TimeSmoother", kMadeOnFirstUse},
    {"TutorialBtnDisabler", kButtonLock},
    {"TutorialDisabler", kButtonLock},
    {"UnderwaterRoute", kRouteAuthoring},
    {"ZombieEnemyPool", "the mission's enemy bundles make one pool a kind of enemy at run time"},
};

// What the shipped game does not place yet, grouped by the scenes that
// should: accepted for a while, and an entry fails the test once the pack
// places it, so the list only shrinks. `type` is a class's short name, or
// "Class.field" for a required link left empty where the class is placed.
struct NotPlacedYet {
    const char* type;
    const char* scenes;  // "mission", "menu", "popups", "start-up", "samples", "any"
    const char* item;    // the piece of work it belongs to
};

// None is left now: every class is placed or has its reason above.
const std::vector<NotPlacedYet> kNotPlacedYet = {};

// Required links whose field the class does not declare yet: each is found
// in its header, so the entry fails once the field is built and must then
// move to the checked links above.
struct LinkNotBuiltYet {
    const char* type;
    const char* field;
    const char* header;  // relative to the source folder
    const char* item;
};

// None is left now; the next link a class lacks comes here.
const std::vector<LinkNotBuiltYet> kLinksNotBuiltYet = {};

// ---------------------------------------------------------------------------
// The walk of the pack

struct Placement {
    std::set<std::string> fullNames;
    std::set<std::string> shortNames;
    std::map<std::string, std::string> emptyLinks;  // "Class.field": where it was found empty first
};

void Walk(const std::string& where, Placement& placement) {
    engine::World& world = engine::CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        const engine::GameObject* object = world.ObjectAt(i);
        if (!object->IsAlive()) continue;
        for (const engine::Component* component : object->Components()) {
            placement.fullNames.insert(component->TypeName());
            placement.shortNames.insert(component->ShortTypeName());
            // By the link's class, so a class derived from it is checked too.
            for (const RequiredLink& link : kRequiredLinks) {
                const std::optional<bool> linked = link.isSet(*component);
                if (!linked || *linked) continue;
                placement.emptyLinks.emplace(std::string(link.type) + "." + link.field,
                                             where + ", object \"" + object->name() + "\"");
            }
        }
    }
}

[[nodiscard]] Placement WalkThePack() {
    Placement placement;
    engine::Engine engine;
    for (int index = 0; index < engine::SceneManager::sceneCountInBuildSettings(); ++index) {
        // Built and walked before any frame runs: a scene that moves on to
        // another at its start is still the one walked.
        engine::SceneManager::LoadScene(index);
        Walk("scene \"" + engine::SceneManager::ActiveSceneName() + "\"", placement);
    }
    engine::SceneManager::LoadScene(0);
    // Each template is copied under an inactive holder, so nothing of it is
    // created or started: only what the template itself places is walked.
    engine::GameObject& holder = engine::CurrentWorld().CreateObject("TemplateHolder");
    holder.SetActive(false);
    for (const std::string& path : engine::Resources::TemplatePaths()) {
        engine::GameObject& copy =
            engine::Instantiate(*engine::Resources::LoadTemplate(path), holder.transform());
        // A spawner asset's route points come in the frames after it is made,
        // and no frame runs here: make them now, so they are walked with it.
        RouteBuildQueue::FinishAll();
        Walk("template \"" + path + "\"", placement);
        engine::CurrentWorld().DestroyImmediate(copy);
    }
    return placement;
}

// Built once and checked twice: the scenes and templates are many, and each
// test of a folder runs in a process of its own.
[[nodiscard]] Placement BuildAndWalkThePack() {
    ResetGameStatics();
    content::RegisterContent();
    Placement placement = WalkThePack();
    engine::Resources::ClearRegistrations();
    engine::SceneManager::ClearRegistrations();
    engine::SceneManager::ResetState();
    ResetGameStatics();
    return placement;
}

void ExpectEveryClassPlacedOrListed(const std::vector<ComponentClass>& classes, const Placement& placement) {
    std::map<std::string, int> shortNameCount;
    for (const ComponentClass& each : classes) ++shortNameCount[each.shortName];
    std::map<std::string, std::vector<std::string>> derived;  // base short name: derived short names
    for (const ComponentClass& each : classes)
        for (const std::string& base : each.bases) derived[base].push_back(each.shortName);
    std::map<std::string, const ComponentClass*> byShortName;
    for (const ComponentClass& each : classes) byShortName.emplace(each.shortName, &each);
    std::function<bool(const ComponentClass&, int)> isPlaced = [&](const ComponentClass& each, int depth) {
        if (placement.fullNames.count(each.fullName)) return true;
        // Nested classes and names the scan cannot qualify: the short name
        // when no other component class has it.
        if (shortNameCount[each.shortName] == 1 && placement.shortNames.count(each.shortName)) return true;
        if (depth > 16) return false;
        for (const std::string& child : derived[each.shortName])
            if (const auto found = byShortName.find(child);
                found != byShortName.end() && isPlaced(*found->second, depth + 1))
                return true;
        return false;
    };

    std::set<std::string> nowhere;
    for (const PlacedNowhere& entry : kPlacedNowhere)
        EXPECT_TRUE(nowhere.insert(entry.type).second) << entry.type;
    std::set<std::string> notYet;
    for (const NotPlacedYet& entry : kNotPlacedYet)
        EXPECT_TRUE(notYet.insert(entry.type).second) << entry.type;
    auto isListed = [&](const std::string& name) { return nowhere.count(name) || notYet.count(name); };
    // A base the pack never places as such stands for its derived classes: it
    // needs no entry of its own when each of them is placed or listed.
    std::function<bool(const ComponentClass&, int)> isAccounted = [&](const ComponentClass& each, int depth) {
        if (isPlaced(each, 0) || isListed(each.shortName)) return true;
        const std::vector<std::string>& children = derived[each.shortName];
        if (children.empty() || depth > 16) return false;
        for (const std::string& child : children) {
            const auto found = byShortName.find(child);
            if (found == byShortName.end() || !isAccounted(*found->second, depth + 1)) return false;
        }
        return true;
    };

    std::set<std::string> known;
    for (const ComponentClass& each : classes) {
        known.insert(each.shortName);
        if (isPlaced(each, 0)) {
            EXPECT_FALSE(nowhere.count(each.shortName))
                << each.shortName << " is placed now: remove it from the reasons table";
            EXPECT_FALSE(notYet.count(each.shortName))
                << each.shortName << " is placed now: remove it from the not-yet-placed list";
        } else if (!isAccounted(each, 0)) {
            ADD_FAILURE() << each.shortName << " (" << each.file
                          << ") is placed by no scene or template of the pack";
        }
    }
    for (const std::string& name : nowhere)
        EXPECT_TRUE(known.count(name)) << name << " in the reasons table is no component class of the game";
    for (const std::string& name : notYet) {
        if (name.find('.') != std::string::npos) continue;
        EXPECT_TRUE(known.count(name))
            << name << " in the not-yet-placed list is no component class of the game";
    }
}

void ExpectEveryRequiredLinkSet(const Placement& placement) {
    std::set<std::string> notYet;
    for (const NotPlacedYet& entry : kNotPlacedYet) notYet.insert(entry.type);
    std::set<std::string> checked;
    for (const RequiredLink& link : kRequiredLinks) checked.insert(std::string(link.type) + "." + link.field);
    for (const std::string& name : notYet) {
        if (name.find('.') == std::string::npos) continue;
        EXPECT_TRUE(checked.count(name)) << name << " in the not-yet-placed list is no required link";
    }
    for (const RequiredLink& link : kRequiredLinks) {
        const std::string key = std::string(link.type) + "." + link.field;
        const auto empty = placement.emptyLinks.find(key);
        if (notYet.count(key)) {
            EXPECT_FALSE(placement.shortNames.count(link.type) && empty == placement.emptyLinks.end())
                << key << " is set wherever it is placed now: remove it from the not-yet-placed list";
        } else if (empty != placement.emptyLinks.end()) {
            ADD_FAILURE() << key << " is left empty in " << empty->second;
        }
    }
}

TEST(ComponentPlacementPackTest, EveryComponentClassIsPlacedAndEveryRequiredLinkSet) {
    const std::vector<ComponentClass> classes = GameComponentClasses();
    ASSERT_GT(classes.size(), 300u) << "the scan finds the game's component classes";
    const Placement placement = BuildAndWalkThePack();
    {
        SCOPED_TRACE("the component classes");
        ExpectEveryClassPlacedOrListed(classes, placement);
    }
    {
        SCOPED_TRACE("the required links");
        ExpectEveryRequiredLinkSet(placement);
    }
}

TEST(ComponentPlacementPackTest, EveryRequiredLinkNotBuiltYetIsStillMissingFromItsClass) {
    for (const LinkNotBuiltYet& link : kLinksNotBuiltYet) {
        const std::string header = ReadAll(fs::path(HUNT_SOURCE_DIR) / link.header);
        ASSERT_NE(header.find("class " + std::string(link.type)), std::string::npos) << link.header;
        EXPECT_FALSE(std::regex_search(header, std::regex("\\b" + std::string(link.field) + "\\b")))
            << link.type << "." << link.field
            << " is declared now: move it to the required links, with its check";
    }
}

}  // namespace component_placement
