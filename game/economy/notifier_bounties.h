#pragma once
// The menu's count of bounties waiting for their reward. Only the count is
// built so far.

class NotifierBounties {
public:
    // Bounties whose saved progress reached their goal and whose reward is not claimed.
    [[nodiscard]] static int UnlockedBountiesCount();

    NotifierBounties() = delete;
};
