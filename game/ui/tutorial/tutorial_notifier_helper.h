#pragma once
// Three side tracks start in the menus: the boost items, the bounties and the
// daily missions. Each time its object becomes active the notifier decides
// whether one of them should now point the player at its page, places the
// hint cloud shortly after and moves the track on. A started bounty or
// daily-missions track is saved at 1 and runs at 2, so a restarted game
// places the cloud again until the track moves past it.

#include "engine/core/component.h"

class TutorialNotifierHelper final : public engine::Component {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override { settedTutorialCloud = false; }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // clouds, called by name after the decision
    void SetItemsTutorialCloud();
    void SetBountyTutorialCloud();
    void SetDailyMissionTutorialCloud();
    static void IncreaseCounterSinceBountiesTriggered();

public:  // state
    // A cloud was placed, or a placed one is still current, since the object last became active.
    bool settedTutorialCloud = false;

private:
    void Decide();
    [[nodiscard]] bool TryBoostCloud();
    [[nodiscard]] bool TryBountyCloud();
    bool TryDailyMissionCloud();
    static void SetCloud(int positionID, const char* textId);
};
