/*
 * Folds the menu's page changes and this object's own activation into one open or closed state,
 * and starts or stops the page's parts with it. Opening lets the controller settle the tier first,
 * because the download widget is then checked for that tier. While the object runs, FrameUpdate
 * polls the controller's class-wide state, so paging and a new mission reach the widget and the
 * price label without a call back to this object.
 */
#include "game/menus/mission_selection_page.h"

#include <string>

#include "game/core/global.h"
#include "game/data/string_label.h"
#include "game/menus/map_rotator.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mode_selection_emiter.h"
#include "game/menus/tier_bundles.h"
#include "game/mission/game_mission_data.h"

void MissionSelectionPage::OnActivated() {
    Global::onMenuPageChanged.Remove(*this, &MissionSelectionPage::MenuPageChanged);
    Global::onMenuPageChanged.Add(*this, &MissionSelectionPage::MenuPageChanged);
    // The change to Map may have come before the subscription, so the current page is checked
    // directly.
    if (Global::ActivePage() == Global::MenuPages::Map) Open();
}

void MissionSelectionPage::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &MissionSelectionPage::MenuPageChanged);
    Close();
}

void MissionSelectionPage::MenuPageChanged() {
    const bool shown = Global::ActivePage() == Global::MenuPages::Map;
    // The flag keeps a page change that leaves Map showing from running the set-up again.
    if (shown && !open) Open();
    if (!shown && open) Close();
}

void MissionSelectionPage::Open() {
    open = true;
    MissionSelectionController::OnPageActivated();
    // Read after OnPageActivated, which sets the tier to show; keeping it here spares the next
    // frame a second check.
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) {
        downloads->Enable();
        downloads->CheckStatus(shownTier);
    }
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StartEmitting();
    if (MapRotator* halves = mapRotator.Get()) halves->Open();
}

void MissionSelectionPage::Close() {
    open = false;
    if (TierBundles* downloads = tierBundles.Get()) downloads->Disable();
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StopEmitting();
    if (MapRotator* halves = mapRotator.Get()) halves->Close();
}

void MissionSelectionPage::FrameUpdate() {
    ShowEnergyCost();
    // Paging from tier 2 to 3 leaves shownTier at 2 for one comparison: CheckStatus(3) runs once,
    // and later frames return here.
    if (shownTier == MissionSelectionController::selectedMap) return;
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) downloads->CheckStatus(shownTier);
}

void MissionSelectionPage::DeclareMethods(engine::MethodTable& table) const {
    Component::DeclareMethods(table);
    table.Add("NextMap", &MissionSelectionPage::NextMap);
    table.Add("PreviousMap", &MissionSelectionPage::PreviousMap);
    table.Add("PlayLevel", &MissionSelectionPage::PlayLevel);
}

void MissionSelectionPage::NextMap() {
    (void)MissionSelectionController::NextMap();
}

void MissionSelectionPage::PreviousMap() {
    (void)MissionSelectionController::PreviousMap();
}

void MissionSelectionPage::PlayLevel() {
    (void)MissionSelectionController::PlayLevel();
}

// Rewritten only when the price changes: the page's frames allocate nothing.
void MissionSelectionPage::ShowEnergyCost() {
    const GameMissionData* mission = MissionSelectionController::selectedMission.get();
    const int cost = mission != nullptr ? mission->energyCost : 0;
    // shownCost starts at -1, so a first cost of 0, as with no mission selected, is still written.
    if (cost == shownCost) return;
    shownCost = cost;
    if (StringLabel* price = energyCost.Get()) price->UpdateText(std::to_string(cost));
}
