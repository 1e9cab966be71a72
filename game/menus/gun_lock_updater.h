#pragma once
// The import countdown of the gun page's selected group, and the two
// countdown formats that other timers share (the energy texts, the mission
// timer). Both formats write into one shared builder, so they run on the main
// thread only and are not reentrant; every result is short enough for the
// string's own buffer, so after the first call neither allocates.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class GunSelectionController;
class StringLabel;

class GunLockUpdater final : public engine::Component {
public:  // engine callbacks: listens to the import timers while active
    void OnActivated() override;
    void OnDeactivated() override;

public:  // the timers' listener; gunNo −1 hides the countdown
    void UpdateTimer(int gunNo, float time);

public:  // formats
    // Hundredths cut: "1:15" below an hour, "01:00:00" from one; below 0 reads "0:00".
    [[nodiscard]] static std::string FormatTime(float seconds);
    // Whole seconds: "00:05", "59:59", "02:02:05"; below 0 reads "00:00".
    [[nodiscard]] static std::string FormatSeconds(float seconds);

public:  // scene references
    engine::Ref<StringLabel> timer;
    engine::Ref<GunSelectionController> gunSelectionController;
    engine::Ref<engine::GameObject> timerBG;
};
