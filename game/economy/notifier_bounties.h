#pragma once
// The badge on the bounties button: the number of bounties whose reward
// waits to be claimed, hidden when there is none. It counts again whenever
// a bounty's progress changes while it is active.

#include <string>

#include "engine/core/ref.h"
#include "game/economy/notifier.h"

class BountyItemsController;

class NotifierBounties final : public Notifier {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    void CheckBountiesProgress();
    void BountyUpdated(const std::string& bountyId);

public:  // queries
    // Bounties whose saved progress reached their goal and whose reward is not claimed.
    [[nodiscard]] static int UnlockedBountiesCount();

public:                                             // scene references
    engine::Ref<BountyItemsController> controller;  // the bounties page
};
