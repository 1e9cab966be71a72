#pragma once
// A scene object whose mesh and material the scene builder may swap: it keeps
// the object's renderer and mesh filter. Handles test as none once their
// component is destroyed.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

class SceneObject : public engine::Component {
public:  // commands; each does nothing without its component
    void ChangeMesh(std::shared_ptr<engine::Mesh> mesh);
    void ChangeMaterial(std::shared_ptr<engine::Material> material);
    // Fills each empty field from the object's own components.
    void Setup();

public:  // authored references, under their stored names
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
};
