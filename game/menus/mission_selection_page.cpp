#include "game/menus/mission_selection_page.h"

#include "game/menus/mission_selection_controller.h"

void MissionSelectionPage::OnActivated() {
    MissionSelectionController::OnPageActivated();
}
