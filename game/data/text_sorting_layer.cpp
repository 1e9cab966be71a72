/*
 * Copies both fields to the renderer at construction only, so later changes do not reach it.
 */
#include "game/data/text_sorting_layer.h"

#include "engine/render/renderer.h"

void TextSortingLayer::OnConstruct() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->sortingLayerID = sortingLayerID;
        renderer->sortingOrder = sortingOrder;
    }
}
