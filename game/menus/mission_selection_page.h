#pragma once
// The map page's scene object: sets the page up each time the page opens.
// The page state itself is class-wide in MissionSelectionController.

#include "engine/core/component.h"

class MissionSelectionPage final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
};
