/*
 * Fills the profile panel with the player's hunting statistics and slides it in and out.
 * Activation writes all the labels once from the saved record; after that only the play time
 * changes, through the clock's event, until the panel is deactivated. ShowProfile and HideProfile
 * also switch the top bar's button and refresh the offer banner. The isActive flag tells the end
 * of a slide-out whether the panel is still meant to close.
 */
#include "game/menus/profile_manager.h"

#include <array>
#include <charconv>

#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/data/player_data.h"
#include "game/data/prefs_container.h"
#include "game/data/string_label.h"
#include "game/economy/playtime_timer.h"
#include "game/economy/special_offer_manager.h"
#include "game/menus/special_offer_slider.h"
#include "game/menus/top_bar_controller.h"

namespace {
// A label that is not set is skipped, so a panel without one of them still fills the rest.
void Show(const engine::Ref<StringLabel>& label, const std::string& text) {
    if (auto* target = label.Get()) target->UpdateText(text);
}
std::string Grouped(int value) {
    return IntExtensions::ToStringCurrency(value, Global::numberFormat);
}
}  // namespace

void ProfileManager::OnActivated() {
    // The clock's event only delivers later changes; FillStatistics puts in the play time shown
    // until the first one arrives.
    if (PlaytimeTimer* clock = PlaytimeTimer::instance.Get())
        clock->updatePlayTimeAction.Add(*this, &ProfileManager::UpdateTimeSpentInGame);
    FillStatistics();
}

void ProfileManager::OnDeactivated() {
    // At shutdown the handler is left registered, since the clock is not touched any more.
    if (Global::isShuttingDown) return;
    if (PlaytimeTimer* clock = PlaytimeTimer::instance.Get())
        clock->updatePlayTimeAction.Remove(*this, &ProfileManager::UpdateTimeSpentInGame);
}

void ProfileManager::UpdateTimeSpentInGame(const std::string& text) {
    StringLabel* label = timeSpentInGame.Get();
    if (label != nullptr && label->gameObject().activeInHierarchy()) label->UpdateText(text);
}

// The device's number culture would turn the separator into a comma on many
// devices; the shown numbers are invariant, so this one is too. to_chars
// ignores the C locale.
std::string ProfileManager::FormatAccuracy(float fraction) {
    // The input is a fraction, not a percentage: 0.875 becomes "87.50%" and 0 becomes "0.00%".
    // Fixed notation with precision 2 keeps both decimals even when they are zeros, and a fraction
    // up to 1 needs at most six characters of the buffer.
    std::array<char, 32> buffer{};
    const double percent = static_cast<double>(fraction) * 100.0;
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), percent, std::chars_format::fixed, 2).ptr;
    return std::string(buffer.data(), end) + "%";
}

void ProfileManager::FillStatistics() const {
    const PrefsContainer& record = PlayerData::prefs();
    Show(heartShots, Grouped(record.heartShotsCount));
    Show(brainShots, Grouped(record.brainShotsCount));
    Show(lungShots, std::to_string(record.lungShotsCount));
    Show(headShots, std::to_string(record.headShotsCount));
    Show(totalDinoKilled, Grouped(record.totalDinoKilled));
    Show(totalZombieKilled, Grouped(record.totalZombieKilled));
    Show(totalHuntings, Grouped(PlayerData::totalHuntings()));
    Show(timeSpentInGame, PlayerData::timeSpentInGame());
    Show(accuracy, FormatAccuracy(PlayerData::accuracy()));
    Show(timeBonus, Grouped(record.timeBonusesGained));
    Show(accuracyBonus, Grouped(record.accuracyBonusesGained));
}

void ProfileManager::ShowProfile() {
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    // Set before anything else happens to the panel, so a slide-out that is still running finds it
    // true at its end and leaves the panel up.
    isActive = true;
    gameObject().SetActive(true);
    if (AnimationHelper* panel = animationHelper.Get()) panel->TryPlayAnim("SlideInProfile");
    if (TopBarController* bar = TopBarController::instance.Get()) bar->SetBackButtonArrow();
    RefreshOfferBanner();
    const PrefsContainer& record = PlayerData::prefs();
    engine::Log("[ProfileManager] profile shown: " + std::to_string(PlayerData::totalHuntings()) +
                " hunts, " + FormatAccuracy(PlayerData::accuracy()) + " accuracy, " +
                std::to_string(record.heartShotsCount) + " heart shots, " +
                std::to_string(record.totalZombieKilled) + " zombies and " +
                std::to_string(record.totalDinoKilled) + " dinosaurs killed");
}

// The panel stays up while its slide-out plays and goes once the clip ends,
// unless it was opened again meanwhile.
void ProfileManager::HideProfile() {
    // Cleared before the clip starts, because the end handler hides the panel only when it reads
    // false.
    isActive = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    if (AnimationHelper* panel = animationHelper.Get()) {
        const engine::Ref<ProfileManager> self(this);
        // The handler is set before the clip is played, so even a clip that ends at once finds it.
        // It holds a Ref rather than a bare pointer because the profile may be destroyed before
        // the slide ends, and it reads isActive at that moment, not when it is set.
        panel->onAnimEnded = [self] {
            ProfileManager* profile = self.Get();
            if (profile != nullptr && !profile->isActive) profile->gameObject().SetActive(false);
        };
        panel->TryPlayAnim("SlideOutProfile");
    }
    // The button changes back as the slide-out starts, without waiting for the panel to disappear.
    if (TopBarController* bar = TopBarController::instance.Get()) bar->SetBackButtonProfileIcon();
    RefreshOfferBanner();
    engine::Log("[ProfileManager] profile hidden");
}

// The banner keeps out of the panel's way.
void ProfileManager::RefreshOfferBanner() {
    // With no offer running there is no banner to update, so the slider is not looked up.
    if (SpecialOfferManager::activeOffer() == SpecialOfferManager::SpecialOfferType::None) return;
    if (SpecialOfferSlider* banner = SpecialOfferSlider::instance.Get()) banner->Refresh();
}
