#pragma once
// The in-game HUD. So far only what the look controls call: whether the scope
// overlay is shown, the dimming of element sets by number, and the aim
// tutorial's reaction. The element sets take effect once the numbered
// elements exist; until then the calls are recorded.

#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/shot/hit_box_type.h"

namespace engine {
class Transform;
}
struct HitBox;

class GameGUI final : public engine::Component {
public:  // element dimming: every element not kept is disabled at alpha 0.5
    static void DisableGUIElements(std::initializer_list<int> kept);
    static void EnableGUIElements();
    static void DisableGUIElement(int element);
    static void TutorialAimAtTarget();

public:  // hit clouds, taken from the scene's template pools
    static void CreateHitCloud(engine::Vector3 hitPos, HitBoxType type, int bonusGold);
    static void CreateHitCloud(const engine::Transform& hitTr, const HitBox& hitBox);

    static void ResetForTesting() noexcept;

public:  // state
    static inline engine::Ref<GameGUI> instance;
    bool isScopeActive = true;
    std::vector<int> keptElements;    // the last dimming's kept set; empty when all are enabled
    std::vector<int> dimmedElements;  // single elements dimmed since
    bool isDimmed = false;
};
