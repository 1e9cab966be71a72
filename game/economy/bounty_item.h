#pragma once
// One bounty: an achievement-like goal with a target count, a reward and a
// medal. A value record, filled from the bounty table.

#include <optional>
#include <string>
#include <vector>

struct BountyItem {
    // The target list that stands for any target ("Any" or "All" in the table).
    static constexpr int kAnyTarget = -1;

    int order = 0;
    std::string descriptionID;
    int nameID = 0;
    std::optional<std::vector<int>> desciptionParams;
    std::optional<std::vector<int>> targetsID;  // {−1}: any target
    int quantity = 0;
    int rewardID = 0;
    int rewardQuantity = 0;
    int medalSpriteID = 0;

    // The progress that makes the reward claimable: a quantity of 0 asks for one step.
    [[nodiscard]] int UnlockQuantity() const noexcept { return quantity == 0 ? 1 : quantity; }
};
