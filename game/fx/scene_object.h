#pragma once
// A scene object whose mesh and material the scene builder may swap: it keeps
// the object's renderer and mesh filter. Handles test as none once their
// component is destroyed.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

class SceneObject : public engine::Component {
public:  // authored references, under their stored names
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
};
