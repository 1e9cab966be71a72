#include "game/menus/mission_selection_page.h"

#include "game/core/global.h"
#include "game/menus/mission_selection_controller.h"
#include "game/menus/mode_selection_emiter.h"
#include "game/menus/tier_bundles.h"

void MissionSelectionPage::OnActivated() {
    Global::onMenuPageChanged.Remove(*this, &MissionSelectionPage::MenuPageChanged);
    Global::onMenuPageChanged.Add(*this, &MissionSelectionPage::MenuPageChanged);
    if (Global::ActivePage() == Global::MenuPages::Map) Open();
}

void MissionSelectionPage::OnDeactivated() {
    Global::onMenuPageChanged.Remove(*this, &MissionSelectionPage::MenuPageChanged);
    Close();
}

void MissionSelectionPage::MenuPageChanged() {
    const bool shown = Global::ActivePage() == Global::MenuPages::Map;
    if (shown && !open) Open();
    if (!shown && open) Close();
}

void MissionSelectionPage::Open() {
    open = true;
    MissionSelectionController::OnPageActivated();
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) {
        downloads->Enable();
        downloads->CheckStatus(shownTier);
    }
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StartEmitting();
}

void MissionSelectionPage::Close() {
    open = false;
    if (TierBundles* downloads = tierBundles.Get()) downloads->Disable();
    if (ModeSelectionEmiter* ring = selectionRing.Get()) ring->StopEmitting();
}

void MissionSelectionPage::FrameUpdate() {
    if (shownTier == MissionSelectionController::selectedMap) return;
    shownTier = MissionSelectionController::selectedMap;
    if (TierBundles* downloads = tierBundles.Get()) downloads->CheckStatus(shownTier);
}
