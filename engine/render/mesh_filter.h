#pragma once
// Hands a mesh to the mesh renderer on the same object.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    // A copy shares the original's mesh but does not own it (see mesh()).
    MeshFilter(const MeshFilter& other);

public:
    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return meshRef; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    // This filter's own copy of the mesh ("<name> Instance"), made on first
    // access so that edits reach no other filter; none when there is no mesh.
    [[nodiscard]] std::shared_ptr<Mesh> mesh();
    // Takes `value` as this filter's own mesh, without copying it.
    void SetMesh(std::shared_ptr<Mesh> value);

private:
    std::shared_ptr<Mesh> meshRef;
    bool ownsMesh = false;
};

}  // namespace engine
