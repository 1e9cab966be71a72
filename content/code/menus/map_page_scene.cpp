#include "content/code/menus/map_page_scene.h"

#include "content/code/menus/map_mode_buttons.h"
#include "engine/core/game_object.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/map_pagination_handler.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mission_selection_page.h"

void BuildMapPage(engine::GameObject& mapMainWindow, engine::GameObject& mapPaginator) {
    mapMainWindow.AddComponent<MissionSelectionPage>();
    content::BuildMapModeButtons(mapMainWindow);
    if (auto* dots = mapPaginator.GetComponent<MapPaginationHandler>())
        MissionSelectionController::paginationHandler = engine::Ref<MapPaginationHandler>(*dots);
    // A slot filled already (a test's recording double) is kept.
    MainMenuController::Pages& pages = MainMenuController::pages;
    if (!pages.initMissionSelection) pages.initMissionSelection = &MissionSelectionController::Init;
    // Leaving the map page lifts the sixth tier's cover.
    if (!pages.plugTier6Off) pages.plugTier6Off = [] { MissionSelectionController::plugTier6Shown = false; };
}
