#pragma once
// The shine overlay of a button, lit by the yellow flash and the idle pulse.
// Its colour goes through one property block kept for the component's
// lifetime, so lighting it never copies a material; a black shine switches
// the renderer off instead of drawing nothing.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

class ButtonShine final : public engine::Component {
public:  // engine callbacks
    void OnDeactivated() override;

public:  // commands
    // Fills the block from the renderer on the first call only.
    void GetPropertyBlock();
    // Alpha plays no part in the on/off test.
    void SetColorPropertyBlock(std::string_view name, engine::Color value);

public:  // references and state
    engine::Ref<engine::MeshRenderer> shineRenderer;
    engine::MaterialPropertyBlock propertyBlock;
    bool initialized = false;
};
