#pragma once
// The energy cards' rules: the refill for diamonds at a price proportional
// to the missing energy, and turning unlimited energy on after its purchase.
// The refill price is the integer part of the full-refill cost times the
// missing share of the maximum; the same number is shown and charged.

#include "game/economy/shop_item_data.h"

class ShopItemEnergy {
public:  // prices
    // (maximum - energy) / maximum within 0..1; 0 for a maximum below 1.
    [[nodiscard]] static float EnergyRefillAmount(int energy, int maximum) noexcept;
    // The integer part of fullCost * (maximum - energy) / maximum, worked in
    // double so that 50 for 7 of 10 missing is 35 and not 34.
    [[nodiscard]] static int RefillPrice(float fullCost, int energy, int maximum) noexcept;
    // The row's refill price for the player's energy now.
    [[nodiscard]] static int RefillPrice(const ShopItemData& row);

public:  // commands
    // Takes the row's refill price in diamonds and fills the energy to the
    // maximum, the top bar following. Refused (false, nothing changed) while
    // unlimited energy is on, at full energy, for a row not paid in a
    // currency, or when the diamonds do not cover the price: a second tap
    // on an open popup cannot take a price twice.
    static bool RefillEnergy(const ShopItemData& row);
    // The store delivery of unlimited energy: energy to the maximum, the top
    // bar's energy refreshed when it exists, unlimited energy saved, then
    // EnergyUnlimited::UnlimitedEvent for pages already open.
    static void SetEnergyToUnlimited();

    ShopItemEnergy() = delete;
};
