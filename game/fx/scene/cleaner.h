#pragma once
// A one-off clean-up run on demand over the open scene: particle renderers
// cast and receive no shadows and use no probes.

#include "engine/core/component.h"

class Cleaner final : public engine::Component {
public:  // commands
    // Every particle renderer under the scene's roots, inactive ones included,
    // once each.
    void Clean();
};
