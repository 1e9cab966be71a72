#include "game/menus/gun_status_helper.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_label.h"
#include "game/menus/gun_selection_controller.h"

void GunStatusHelper::SetGunStatus(GunState value, bool /*isAvailable*/) {
    gameObject().SetActive(true);
    state = value;
    StringLabel* text = statusText.Get();
    switch (value) {
        case GunState::CompleteWorld: {
            FadeLock(true);
            const GunSelectionController* page = GunSelectionController::instance.Get();
            const int group = page != nullptr ? page->selectedGunGroup : 0;
            const Gun* first = GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + 1);
            if (text != nullptr)
                text->RefreshWithParams("map_unlock_gun",
                                        {std::to_string(first != nullptr ? first->mapLockMin : 0)});
            return;
        }
        case GunState::TapToEquip:
            FadeLock(false);
            if (text != nullptr) text->RefreshWithId("gun_tap_to_equip");
            return;
        case GunState::BuyToEquip:
            FadeLock(false);
            if (text != nullptr) text->RefreshWithId("other_buy_to_equip");
            return;
        case GunState::Equipped:
            FadeLock(false);
            if (text != nullptr) text->RefreshWithId("gun_equipped");
            return;
        case GunState::Loading:
            FadeLock(false);
            if (text != nullptr) text->RefreshWithId("gun_loading");
            return;
    }
}

bool GunStatusHelper::LockShown() const {
    const engine::Renderer* lock = importLockRenderer.Get();
    return lock != nullptr && lock->isVisible();
}

// The icon's own visibility says whether the lock shows; the clip only fades it.
void GunStatusHelper::FadeLock(bool shown) {
    if (LockShown() == shown) return;
    if (auto* clips = importLock.Get()) (void)clips->Play(shown ? "FadeInAlpha" : "FadeOutAlpha");
    if (auto* lock = importLockRenderer.Get()) lock->SetVisible(shown);
}
