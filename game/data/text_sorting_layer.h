#pragma once
// Puts the renderer on its object into an authored sorting layer and order,
// so that a text mesh draws in its place among sprites.

#include "engine/core/component.h"

class TextSortingLayer final : public engine::Component {
public:  // engine callbacks
    // Once, when the component is created; nothing without a renderer.
    void OnConstruct() override;

public:  // authored
    int sortingLayerID = 0;
    int sortingOrder = 0;
};
