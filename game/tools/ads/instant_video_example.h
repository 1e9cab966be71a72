#pragma once
// The ads sample's rewarded-video button, in the top-left cell: enabled
// exactly while the screen lets it show and a rewarded video is ready. It
// lives on the scene-surviving object "InstantVideo".

#include "engine/core/component.h"

namespace Vexmo::Ads::Example {

class InstantVideoExample final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void DrawImmediateGui() override;

public:  // commands
    void SetCanShow(bool value);
    // Enabled exactly when canShow and rewardedAdReady are both set.
    void Refresh();

public:
    bool canShow = false;
    bool rewardedAdReady = false;

private:
    void RewardedVideoReceived();
};

}  // namespace Vexmo::Ads::Example
