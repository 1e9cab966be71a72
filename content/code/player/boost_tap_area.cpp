#include "content/code/player/boost_tap_area.h"

#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "game/player/hud/game_gui.h"
#include "game/player/look/touch_screen_val.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/widgets/step_swapper.h"

namespace content {
namespace {

// HUD units: the HUD camera shows 8 units from top to bottom and, on the
// widest phone screens, 16 across; the buttons lie 10 ahead of it, the area
// one further, so a button under the finger is nearer and takes the touch.
constexpr float kAreaWidth = 20;
constexpr float kAreaHeight = 8;
constexpr float kAreaDepth = 11;

}  // namespace

void BuildBoostTapArea(engine::GameObject& hudRoot, GameGUI& hud) {
    engine::GameObject& area = engine::GameObject::Create("BoostTapArea");
    area.transform().SetParent(&hudRoot.transform(), false);
    area.transform().SetLocalPosition({0, 0, kAreaDepth});
    area.SetLayer(TouchScreenVal::kPressedLayer);
    auto& collider = area.AddComponent<engine::BoxCollider2D>();
    collider.size = {kAreaWidth, kAreaHeight};
    auto& swapper = area.AddComponent<StepSwapper>();
    swapper.col = engine::Ref<engine::Collider2D>(collider);
    swapper.boostTupStep = BoostTutStep::ChooseBoost;
    swapper.checkAnyKey = true;
    area.SetActive(false);
    hud.boostTapArea = engine::Ref<StepSwapper>(swapper);
}

}  // namespace content
