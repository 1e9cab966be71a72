#pragma once
// The upgrade-level bar of the gun page: its mask slides along x to the mark
// of the shown upgrade number (1 to 15) over 0.6 s, holding the menu
// animation counter while it moves. A move to the number already shown does
// nothing; a move while another runs replaces it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

class GunUpgradeMask final : public engine::Component {
public:  // engine callbacks
    void OnDeactivated() override;

public:  // commands
    void MoveBar(int upgradePointNr);
    void MoveComplete();

public:                                                  // scene references and state
    std::vector<engine::Ref<engine::Transform>> points;  // by upgrade number 1 to 15; entry 0 unused
    engine::Ref<engine::GameObject> mask;
    bool animationActive = false;
    int lastUpgradeLvl = 0;

    static constexpr float moveSeconds = 0.6f;
};
