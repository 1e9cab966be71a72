#pragma once
// A placement marker: four points at `distanceFromCenter` around it, ahead,
// to its left, behind and to its right. Nothing in the game reads them;
// drawing them while the marker is selected is the editor's part.

#include <array>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

class QuadSpawn final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;

public:
    // What the editor does when the marker is selected: the points again,
    // and the radius of the area drawn at each.
    void UpdateMoveAreas();

private:
    void PlaceMoveAreas();

public:  // scene data
    float distanceFromCenter = 3;
    float areaRadius = 0;
    std::array<engine::Vector3, 4> moveAreas{};
};
