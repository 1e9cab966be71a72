#include "game/menus/mission_selection_page.h"

#include "game/menus/mission_selection_controller.h"
#include "game/menus/mode_selection_emiter.h"
#include "game/menus/tier_bundles.h"

void MissionSelectionPage::OnActivated() {
    MissionSelectionController::OnPageActivated();
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) {
        downloads->Enable();
        downloads->CheckStatus(shownTier);
    }
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StartEmitting();
}

void MissionSelectionPage::OnDeactivated() {
    if (TierBundles* downloads = tierBundles.Get()) downloads->Disable();
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StopEmitting();
}

void MissionSelectionPage::FrameUpdate() {
    if (shownTier == MissionSelectionController::selectedMap) return;
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) downloads->CheckStatus(shownTier);
}
