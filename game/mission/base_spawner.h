#pragma once
// A mission spawner, as far as its enemies ask for it: the routes it spawns
// on by route number and the crossings of the routes the mission uses.

#include <vector>

#include "engine/core/component.h"
#include "game/enemy/cross_point_manager.h"
#include "game/enemy/dictionary_int_nav_point_route.h"

class BaseSpawner : public engine::Component {
public:
    DictionaryIntNavPointRoute navPointSpawnDict;
    std::vector<CrossPointManager::CrossPoint> crossPointList;
};
