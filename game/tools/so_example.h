#pragma once
// The data-object example: a shared data object naming a template, and a
// component whose debug button makes a copy of it on each press.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/resources.h"

struct SOExample {
    const engine::Template* template_ = nullptr;  // `template` in the data file
};

class SOExampleBehaviour final : public engine::Component {
public:  // engine callbacks
    void DrawImmediateGui() override;

public:
    std::shared_ptr<const SOExample> myDataObject;
};
