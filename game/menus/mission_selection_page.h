#pragma once
// The map page's scene object: sets the page up each time the page opens.
// The page state itself is class-wide in MissionSelectionController.
//
// The menu's pages stay active and slide on and off the screen, so the page
// opens when the menu's active page becomes Map, not when this object is
// switched on: the object follows the menu's page changes while it is active.
//
// Called by name by the page's arrows and play button: "NextMap",
// "PreviousMap", "PlayLevel".

#include "engine/core/component.h"
#include "engine/core/ref.h"

class MapRotator;
class StringLabel;
class ModeSelectionEmiter;
class TierBundles;

class MissionSelectionPage final : public engine::Component {
public:                             // engine callbacks
    void OnActivated() override;    // opens the page when the menu shows it already
    void OnDeactivated() override;  // closes it
    void FrameUpdate() override;    // a new tier hides the download widget again
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the arrows' and the play button's calls, forwarded to the page controller
    void NextMap();
    void PreviousMap();
    void PlayLevel();

public:  // the page's parts, from the scene
    engine::Ref<ModeSelectionEmiter> selectionRing;
    engine::Ref<TierBundles> tierBundles;
    engine::Ref<MapRotator> mapRotator;   // swings open as the page opens, shut as it closes
    engine::Ref<StringLabel> energyCost;  // the play button's price: the selected mission's energy

private:
    void MenuPageChanged();
    // The page's set-up (MissionSelectionController::OnPageActivated), the
    // selection ring started and the tier's download widget checked.
    void Open();
    void Close();

    void ShowEnergyCost();

    int shownTier = 0;
    int shownCost = -1;
    bool open = false;
};
