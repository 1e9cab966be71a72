#pragma once
// Turns an object about its own axes at a steady speed.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Vexmo::AssetBundles::Example {

class Spinner final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void FrameUpdate() override;

    engine::Ref<engine::Transform> tf;  // its own object when none is set
    engine::Vector3 rot{};              // degrees per second about x, y and z
};

}  // namespace Vexmo::AssetBundles::Example
