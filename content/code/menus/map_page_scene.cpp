/*
 * Connects the map page to its controller and to the menu's buttons. BuildMapPage creates the page
 * component with its mode area and fills the shared statics of MissionSelectionController;
 * WireMapPageButtons then adds the arrows and the play button, found by name. It reaches the page
 * through the play button's control, so the page has to exist and be set there first. Absent
 * optional components are skipped, while an absent button throws.
 */
#include "content/code/menus/map_page_scene.h"

#include <stdexcept>

#include "content/code/menus/map_mode_buttons.h"
#include "content/code/menus/menu_parts.h"
#include "engine/core/game_object.h"
#include "game/data/string_label.h"
#include "game/economy/energy_unlimited.h"
#include "game/menus/animation_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/map_pagination_handler.h"
#include "game/menus/map_rotator.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mission_selection_page.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/button.h"
#include "game/ui/widgets/pagination_button.h"
#include "game/ui/widgets/pulse.h"

void BuildMapPage(engine::GameObject& mapMainWindow, engine::GameObject& mapPaginator) {
    // Has to come before BuildMapModeButtons, which looks this component up on the window; in the
    // other order its ring and downloads would stay unset.
    auto& page = mapMainWindow.AddComponent<MissionSelectionPage>();
    content::BuildMapModeButtons(mapMainWindow);
    // The dots are looked for on the paginator itself, the rotator below also among its children.
    if (auto* dots = mapPaginator.GetComponent<MapPaginationHandler>())
        MissionSelectionController::paginationHandler = engine::Ref<MapPaginationHandler>(*dots);
    if (auto* halves = mapPaginator.GetComponentInChildren<MapRotator>())
        page.mapRotator = engine::Ref<MapRotator>(*halves);
    if (AnimationManager* panels = AnimationManager::instance.Get())
        MissionSelectionController::mapBGManager = panels->mapBGManager;
    // A slot filled already (a test's recording double) is kept.
    MainMenuController::Pages& pages = MainMenuController::pages;
    if (!pages.initMissionSelection) pages.initMissionSelection = &MissionSelectionController::Init;
    // Leaving the map page lifts the sixth tier's cover.
    if (!pages.plugTier6Off) pages.plugTier6Off = [] { MissionSelectionController::plugTier6Shown = false; };
}

namespace {

// A missing name and a null entry both throw, so callers can use the returned reference without a
// check.
BasicButton& Named(const ButtonsByName& buttons, const char* name) {
    const auto found = buttons.find(name);
    if (found == buttons.end() || found->second == nullptr)
        throw std::runtime_error(std::string("No map page button \"") + name + "\" in \"ui/menu-layout\"");
    return *found->second;
}

// Tells a button of the wrong type apart from a missing one, which Named has already reported.
PaginationButton& Arrow(const ButtonsByName& buttons, const char* name) {
    auto* arrow = dynamic_cast<PaginationButton*>(&Named(buttons, name));
    if (arrow == nullptr)
        throw std::runtime_error(std::string("Map page button \"") + name +
                                 "\" in \"ui/menu-layout\" is no arrow");
    return *arrow;
}

}  // namespace

void WireMapPageButtons(const ButtonsByName& buttons) {
    MissionSelectionController::prevBtn = engine::Ref<PaginationButton>(Arrow(buttons, "MapPrevBtn"));
    PaginationButton& next = Arrow(buttons, "MapNextBtn");
    // The new-tier hint makes the next arrow shine until it is tapped.
    auto& shine = next.gameObject().AddComponent<Pulse>();
    // Off from the start, so adding the component does not set the arrow pulsing before a hint
    // asks for it.
    shine.SetEnabled(false);
    next.pulse = engine::Ref<Pulse>(shine);
    MissionSelectionController::nextBtn = engine::Ref<PaginationButton>(next);
    BasicButton& play = Named(buttons, "MapPlayBtn");
    auto& handle = play.gameObject().AddComponent<Button>();
    handle.script = engine::Ref<BasicButton>(play);
    handle.bg = play.button;
    MissionSelectionController::playBtn = engine::Ref<Button>(handle);
    // The mission's energy price on the button; unlimited energy has none.
    StringLabel& price = content::menu_parts::Text(play.transform(), "EnergyCost", {0, -0.6f, 0});
    price.gameObject().AddComponent<HideEnergyCost>();
    // If the play button's control is not a MissionSelectionPage, the price label still exists but
    // no page holds it.
    if (auto* page = dynamic_cast<MissionSelectionPage*>(play.control.Get()))
        page->energyCost = engine::Ref<StringLabel>(price);
}
