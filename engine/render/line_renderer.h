#pragma once
// A polyline drawn as a ribbon: positions, widths and colours from start to end.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:  // positions
    [[nodiscard]] int positionCount() const noexcept { return static_cast<int>(points.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 throws std::out_of_range.
    void SetPosition(int index, Vector3 position);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }
    [[nodiscard]] const std::vector<Vector3>& GetPositions() const noexcept { return points; }

public:
    // The points' box (in world space when useWorldSpace, else through the
    // transform), grown by half the widest width on every side.
    [[nodiscard]] Bounds bounds() const override;

public:  // recorded
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

private:
    std::vector<Vector3> points;
};

}  // namespace engine
