#pragma once
// The in-game HUD. So far only what the look controls call: whether the scope
// overlay is shown, the dimming of element sets by number, and the aim
// tutorial's reaction. The element sets take effect once the numbered
// elements exist; until then the calls are recorded.

#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameGUI final : public engine::Component {
public:  // element dimming: every element not kept is disabled at alpha 0.5
    static void DisableGUIElements(std::initializer_list<int> kept);
    static void EnableGUIElements();
    static void DisableGUIElement(int element);
    static void TutorialAimAtTarget();

    static void ResetForTesting() noexcept;

public:  // state
    static inline engine::Ref<GameGUI> instance;
    bool isScopeActive = true;
    std::vector<int> keptElements;    // the last dimming's kept set; empty when all are enabled
    std::vector<int> dimmedElements;  // single elements dimmed since
    bool isDimmed = false;
};
