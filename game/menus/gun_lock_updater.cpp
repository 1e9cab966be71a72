/*
 * Shows the time left of the selected gun group's import and turns seconds into clock texts. While
 * active, the component listens to GunLockTimer::updateTimer; UpdateTimer drops the updates of
 * other groups and writes the rest to the label through FormatTime. Both formats first pass the
 * seconds through Shown and then fill the one static builder, which each call empties.
 */
#include "game/menus/gun_lock_updater.h"

#include <algorithm>
#include <cmath>

#include "game/core/constants.h"
#include "game/core/digit_text.h"
#include "game/data/modificators_manager.h"
#include "game/data/string_label.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_selection_controller.h"

namespace {

using DigitText::AppendNumber;
using DigitText::AppendTwoDigits;

constexpr int kHundredthsPerMinute = 6000;
constexpr int kHundredthsPerHour = 360000;
constexpr int kSecondsPerHour = 3600;
// Keeps the conversions to int defined for any float a clock could hand in.
constexpr float kLongestSeconds = 2.0e7f;

// A clock that hands in no number (NaN, an infinity) shows 0: the clamp passes
// NaN through, and its conversion to int is undefined.
[[nodiscard]] float Shown(float seconds) noexcept {
    // The upper bound of 2.0e7 s becomes 2.0e9 hundredths in FormatTime, still below the int limit
    // of 2147483647.
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongestSeconds) : 0.0f;
}

std::string& Builder() {
    // The formats return a copy of this text, so a later call does not change a result already
    // handed out.
    static DigitText::Buffer builder;
    return builder.Emptied();
}

std::string GreenColor() {
    const std::string& text =
        Vexmo::ProjectModificators::ModificatorsManager::Instance().Get("GreenTextColorHash");
    return text.empty() ? std::string(Constants::greenTextColorHash) : text;
}

}  // namespace

void GunLockUpdater::OnActivated() {
    // Removing first keeps a repeated activation from subscribing the method twice.
    GunLockTimer::updateTimer.Remove(*this, &GunLockUpdater::UpdateTimer);
    GunLockTimer::updateTimer.Add(*this, &GunLockUpdater::UpdateTimer);
    if (StringLabel* label = timer.Get()) label->Clear();
}

void GunLockUpdater::OnDeactivated() {
    GunLockTimer::updateTimer.Remove(*this, &GunLockUpdater::UpdateTimer);
}

void GunLockUpdater::UpdateTimer(int gunNo, float time) {
    if (gunNo == -1) {
        if (engine::GameObject* background = timerBG.Get()) background->SetActive(false);
        if (StringLabel* label = timer.Get()) label->Clear();
        return;
    }
    const GunSelectionController* page = gunSelectionController.Get();
    // Several groups can import at once, and each reports here; the page shows the one it has
    // selected.
    if (page == nullptr || page->selectedGunGroup != gunNo) return;
    if (engine::GameObject* background = timerBG.Get()) background->SetActive(true);
    if (StringLabel* label = timer.Get())
        label->RefreshWithParams("gun_import_with_timer", {GreenColor(), FormatTime(time)});
}

std::string GunLockUpdater::FormatTime(float seconds) {
    // 3725.9 s gives about 372590 hundredths: 1 hour, then 12590 / 6000 = 2 minutes, then 590 /
    // 100 = 5 seconds, so "01:02:05".
    const int hundredths = static_cast<int>(Shown(seconds) * 100.0f);
    std::string& builder = Builder();
    if (hundredths >= kHundredthsPerHour) {
        AppendTwoDigits(builder, hundredths / kHundredthsPerHour);
        builder.push_back(':');
        AppendTwoDigits(builder, hundredths % kHundredthsPerHour / kHundredthsPerMinute);
        builder.push_back(':');
        AppendTwoDigits(builder, hundredths % kHundredthsPerMinute / 100);
        return builder;
    }
    // Minutes are not padded here: 75.5 s gives 7550 / 6000 = 1 and 1550 / 100 = 15, so "1:15".
    AppendNumber(builder, hundredths / kHundredthsPerMinute);
    builder.push_back(':');
    AppendTwoDigits(builder, hundredths % kHundredthsPerMinute / 100);
    return builder;
}

std::string GunLockUpdater::FormatSeconds(float seconds) {
    // A countdown that ran past its end reads 0, not a negative clock.
    int n = static_cast<int>(Shown(seconds));
    std::string& builder = Builder();
    // 7325 s writes 7325 / 3600 = 2 hours and leaves 125, which the lines below split into 2
    // minutes and 5 seconds.
    if (n >= kSecondsPerHour) {
        AppendTwoDigits(builder, n / kSecondsPerHour);
        builder.push_back(':');
        n %= kSecondsPerHour;
    }
    AppendTwoDigits(builder, n / 60);
    builder.push_back(':');
    AppendTwoDigits(builder, n % 60);
    return builder;
}
