#pragma once
// The status strip under the gun on the gun page. Only the states it shows
// are here so far; the strip's drawing comes with the page.

#include "engine/core/component.h"

class GunStatusHelper final : public engine::Component {
public:
    // CompleteWorld: the gun can be bought only once a later map tier is reached.
    enum class GunState { TapToEquip = 0, BuyToEquip = 1, Equipped = 2, CompleteWorld = 3 };
};
