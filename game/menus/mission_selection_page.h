#pragma once
// The map page's scene object: sets the page up each time the page opens.
// The page state itself is class-wide in MissionSelectionController.
//
// The menu's pages stay active and slide on and off the screen, so the page
// opens when the menu's active page becomes Map, not when this object is
// switched on: the object follows the menu's page changes while it is active.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ModeSelectionEmiter;
class TierBundles;

class MissionSelectionPage final : public engine::Component {
public:                             // engine callbacks
    void OnActivated() override;    // opens the page when the menu shows it already
    void OnDeactivated() override;  // closes it
    void FrameUpdate() override;    // a new tier hides the download widget again

public:  // the page's parts, from the scene
    engine::Ref<ModeSelectionEmiter> selectionRing;
    engine::Ref<TierBundles> tierBundles;

private:
    void MenuPageChanged();
    // The page's set-up (MissionSelectionController::OnPageActivated), the
    // selection ring started and the tier's download widget checked.
    void Open();
    void Close();

    int shownTier = 0;
    bool open = false;
};
