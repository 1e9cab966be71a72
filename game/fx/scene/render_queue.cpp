/*
 * On activation each component takes the renderer on its own object and writes its queue number to
 * one material. Without a renderer or material nothing happens, and deactivation restores nothing.
 */
#include "game/fx/scene/render_queue.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"

void RenderQueue::OnActivated() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    if (const std::shared_ptr<engine::Material> own = renderer->material()) own->SetRenderQueue(queue);
}

void RenderQueueShared::OnActivated() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    if (const std::shared_ptr<engine::Material> shared = renderer->sharedMaterial())
        shared->SetRenderQueue(queue);
}
