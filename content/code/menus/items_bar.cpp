#include "content/code/menus/items_bar.h"

#include "content/code/menus/menu_parts.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "game/data/string_label.h"
#include "game/player/item_bar.h"
#include "game/ui/widgets/animation_helper.h"
#include "game/ui/widgets/state_listener.h"

namespace content {
namespace {

// A count grows by a third at the middle of its pulse and is back at its size by the end.
constexpr float kPulseGrowth = 0.33f;
constexpr float kCountStep = 1.6f;
constexpr float kBarY = 2.7f;  // just below the top bar

}  // namespace

void BuildItemsBar(engine::GameObject& panel) {
    auto& bar = panel.AddComponent<ItemBar>();
    bar.itemBarAnimationHelper = engine::Ref<AnimationHelper>(*panel.GetComponent<AnimationHelper>());
    engine::GameObject& shown = menu_parts::Node(panel.transform(), "Bar", {0, kBarY, 0});
    bar.stateListener = engine::Ref<StateListener>(shown.AddComponent<StateListener>());
    // Left to right: the power recharger, the stun grenade, the crystal bullet.
    bar.recharger =
        engine::Ref<StringLabel>(menu_parts::Text(shown.transform(), "Recharger", {-kCountStep, 0, 0}));
    bar.stunGrenade = engine::Ref<StringLabel>(menu_parts::Text(shown.transform(), "StunGrenade", {0, 0, 0}));
    bar.crystalBullet =
        engine::Ref<StringLabel>(menu_parts::Text(shown.transform(), "CrystalBullet", {kCountStep, 0, 0}));
    bar.scaleCurve = engine::AnimationCurve{{0, 0}, {0.5f, kPulseGrowth}, {1, 0}};
    shown.SetActive(false);
}

}  // namespace content
