/*
 * Forwards mesh and material swaps to the cached mesh filter and renderer. Setup keeps references
 * already set, and a swap asked for while its reference is empty is dropped, not queued.
 */
#include "game/fx/scene_object.h"

void SceneObject::ChangeMesh(std::shared_ptr<engine::Mesh> mesh) {
    if (engine::MeshFilter* filter = _meshFilter.Get()) filter->SetMesh(std::move(mesh));
}

void SceneObject::ChangeMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::Renderer* renderer = _renderer.Get()) renderer->SetMaterial(std::move(material));
}

void SceneObject::Setup() {
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
    if (!_meshFilter) _meshFilter = GetComponent<engine::MeshFilter>();
}
