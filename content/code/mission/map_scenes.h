#pragma once
// The map scenes "Map1Harbor" to "Map5Base" and "MapUnderwater", and each
// map's spawner asset "MyEnemySpawners_map<levelID>", built from the map
// layouts: terrain on layer "Terrain", the player's spawn points, the mission
// set-up with its progress, enemy pools and show-piece places, and the spawn
// controller with one spawner for every spawn id the mission tables use.

#include "content/code/mission/map_layout.h"
#include "engine/core/game_object.h"

namespace content {

void BuildMapScene(const MapLayoutRecord& layout);
// Under `root`: the spawn controller, the route pool and the spawners. The
// routes' points follow over the next frames (RouteBuildQueue).
void BuildMapSpawners(const std::shared_ptr<const MapLayoutRecord>& layout, engine::GameObject& root);
void RegisterMapScenes();

}  // namespace content
