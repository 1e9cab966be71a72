#pragma once
// The offer box of the post-game page: a currency offer after a win, a
// boost offer after a loss. The offers are not built yet; the box shows
// nothing.

#include "engine/core/component.h"

class PostGameSpecialOffer final : public engine::Component {
public:  // commands
    void ShowCurrencyOffer() {}
    void ShowBoostOffer() {}
};
