#pragma once
// The map page's scene object: sets the page up each time the page opens.
// The page state itself is class-wide in MissionSelectionController.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ModeSelectionEmiter;
class TierBundles;

class MissionSelectionPage final : public engine::Component {
public:  // engine callbacks
    // Also starts the selection ring and hides the tier's download widget.
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;  // a new tier hides the download widget again

public:  // the page's parts, from the scene
    engine::Ref<ModeSelectionEmiter> selectionRing;
    engine::Ref<TierBundles> tierBundles;

private:
    int shownTier = 0;
};
