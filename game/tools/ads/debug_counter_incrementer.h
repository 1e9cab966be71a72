#pragma once
// The ads sample's counter panel: a button per counter trigger that counts it
// up, and a button per show trigger that shows an in-game interstitial for it
// when one may be shown.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Vexmo::Ads::Example {

class DebugCounterIncrementer final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void DrawImmediateGui() override;

public:
    std::vector<std::string> counterTriggers{"fuel_used", "gameplay_enter", "gameplay_exit"};
    std::vector<std::string> showTriggers{"game_enter", "game_exit", "rawr"};
};

}  // namespace Vexmo::Ads::Example
