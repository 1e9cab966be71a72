#include "game/menus/gun_status_helper.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/core/constants.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_label.h"
#include "game/menus/gun_selection_controller.h"

namespace {
// The strip's text of each state, by the state's value.
constexpr std::array<std::string_view, 5> kStateTexts = {"gun_tap_to_equip", "other_buy_to_equip",
                                                         "gun_equipped", "map_unlock_gun", "gun_loading"};
}  // namespace

void GunStatusHelper::SetGunStatus(GunState value, bool /*isAvailable*/) {
    gameObject().SetActive(true);
    state = value;
    const bool locked = value == GunState::CompleteWorld;
    FadeLock(locked);
    StringLabel* text = statusText.Get();
    if (text == nullptr) return;
    const std::string_view textId = kStateTexts.at(static_cast<std::size_t>(value));
    if (!locked) {
        text->RefreshWithId(textId);
        return;
    }
    // The tier named is the one of the group the page shows.
    const GunSelectionController* page = GunSelectionController::instance.Get();
    const int group = page != nullptr ? page->selectedGunGroup : 0;
    const Gun* first = GameDataHolder::guns.Find(group * Constants::gunUpgradeCount + 1);
    text->RefreshWithParams(textId, {std::to_string(first != nullptr ? first->mapLockMin : 0)});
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
