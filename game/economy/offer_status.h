#pragma once
// The status of a special offer: the running offer's status in memory and the
// saved status of each offer row's history entry (0: never activated).

enum class OfferStatus {
    NotActive = 0,
    Active = 1,
    ExtendedActive = 2,  // the last-chance period
    ForceEnd = 3,
    Expired = 4,
    Error = 5
};
