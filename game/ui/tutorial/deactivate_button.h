#pragma once
// Shows a button greyed out from the start, through its own material.

#include "engine/core/component.h"

class DeactivateButton final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
};
