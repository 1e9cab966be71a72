/*
 * Holds one mesh reference and a flag telling whether it is this filter's own, so mesh() copies a
 * shared mesh only once.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), meshRef(other.meshRef) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    meshRef = std::move(value);
    ownsMesh = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!meshRef || ownsMesh) return meshRef;
    auto instance = std::make_shared<Mesh>(*meshRef);
    instance->name = meshRef->name + " Instance";
    meshRef = std::move(instance);
    ownsMesh = true;
    return meshRef;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    meshRef = std::move(value);
    // A null mesh is not owned; mesh() simply returns null.
    ownsMesh = meshRef != nullptr;
}

}  // namespace engine
