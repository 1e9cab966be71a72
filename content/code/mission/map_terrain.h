#pragma once
// A map's ground as its layout shapes it: a grid of cells over the layout's
// terrain size, rolling hills away from the player's stand (the sea floor is
// flat). A pure function of the layout, so the same shape is made on the
// worker that reads the layouts ahead (to build its triangle tree there) and
// again by the map's build.

#include <vector>

#include "content/code/mission/map_layout.h"
#include "engine/math/vector3.h"

namespace content {

struct TerrainShape {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
};

[[nodiscard]] TerrainShape MakeTerrainShape(const MapLayoutRecord& layout);

// Builds the triangle tree of the layout's ground into the trees the process
// keeps, so that the map's build finds it made. Any thread.
void KeepTerrainTree(const MapLayoutRecord& layout);

}  // namespace content
