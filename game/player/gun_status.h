#pragma once
// Where the player stands with one gun group. Stored in the saved record as the
// number, so the values are fixed.

enum class GunStatus { NotOwned = 0, Owned = 1, FullyUpgraded = 2, Importing = 3, Ready = 4 };
