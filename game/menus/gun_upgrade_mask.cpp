/*
 * Slides the mask to the local x of the mark for a given upgrade number. MoveBar drops a repeated
 * number, looks the mark up in points and starts a tween whose completion calls MoveComplete. The
 * tween carries the name of this bar's game object, and that name is how a running move is found
 * and stopped.
 */
#include "game/menus/gun_upgrade_mask.h"

#include "engine/tween/tween.h"
#include "game/core/global.h"
#include "game/menus/main_menu_controller.h"

void GunUpgradeMask::OnDeactivated() {
    if (engine::GameObject* moving = mask.Get()) engine::Tween::StopByName(*moving, gameObject().name());
    animationActive = false;
}

void GunUpgradeMask::MoveBar(int upgradePointNr) {
    if (upgradePointNr == lastUpgradeLvl) return;
    // Stored before the mark is looked up, so a number without a mark is remembered too, and
    // asking for it again returns at once.
    lastUpgradeLvl = upgradePointNr;
    engine::GameObject* moving = mask.Get();
    if (animationActive) {
        if (moving != nullptr) engine::Tween::StopByName(*moving, gameObject().name());
        Global::DecreaseAnimationCounter();
    } else if (const MainMenuController* menu = MainMenuController::instance.Get();
               menu != nullptr && menu->initialized) {
        Global::SetAnimationCounter(Global::animationCounter() + 1);
    }
    // A negative number becomes a huge index and fails the size check, like one past the end: with
    // 16 entries 15 is found, while 16 and -1 give no target.
    const auto index = static_cast<std::size_t>(upgradePointNr);
    const engine::Transform* target = index < points.size() ? points[index].Get() : nullptr;
    if (moving == nullptr || target == nullptr) {
        // Nothing to move: the counter taken above is given back at once.
        animationActive = true;
        MoveComplete();
        return;
    }
    animationActive = true;
    const engine::Ref<GunUpgradeMask> self(this);
    engine::Tween::MoveTo(*moving, {{"x", target->localPosition().x},
                                    {"islocal", true},
                                    {"time", moveSeconds},
                                    {"name", gameObject().name()},
                                    {"oncomplete", std::function<void()>([self] {
                                         if (GunUpgradeMask* bar = self.Get()) bar->MoveComplete();
                                     })}});
}

void GunUpgradeMask::MoveComplete() {
    animationActive = false;
    Global::DecreaseAnimationCounter();
}
