#pragma once
// The saved HUD layout records: one element's place, and a whole layout as
// the stored settings asset keeps it. Only the world position is written and
// read by code; `inverted` and `side` carry editor values.

#include <vector>

#include "engine/math/vector3.h"

struct GUIElementSettings {
    engine::Vector3 worldPos{};
    bool inverted = false;
    int side = 0;
};

struct GameGUISettings {
    bool debugInverted = false;
    std::vector<GUIElementSettings> guiElements;  // by HUD element number
};
