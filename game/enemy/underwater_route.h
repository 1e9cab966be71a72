#pragma once
// The route of an underwater enemy. It adds nothing to Route in the game:
// drawing its move points, coloured by the route's type, is the route
// editor's part.

#include "game/enemy/route.h"

class UnderwaterRoute final : public Route {};
