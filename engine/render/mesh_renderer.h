#pragma once
// Draws the mesh of the object's MeshFilter, or the laid-out text of its
// TextMesh (a text mesh is drawn by a mesh renderer on the same object).

#include <cstdint>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;
class MeshFilter;
class TextMesh;

class MeshRenderer final : public Renderer {
public:
    // The mesh's local box through the object's transform (the box around the
    // eight transformed corners). Without a mesh: an empty box at the position.
    [[nodiscard]] Bounds bounds() const override;
    // The mesh this renderer draws: the MeshFilter's shared mesh, or none.
    [[nodiscard]] const Mesh* DrawnMesh() const;

private:
    // The object's mesh filter and text mesh, found again only after the
    // world's components or parents changed.
    void FindDrawn() const;
    mutable std::uint64_t drawnFoundAt = 0;
    mutable const MeshFilter* drawnFilter = nullptr;
    mutable const TextMesh* drawnText = nullptr;
};

// The world box around a local box carried through `localToWorld`.
[[nodiscard]] Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld) noexcept;

}  // namespace engine
