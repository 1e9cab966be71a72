#pragma once
// The engine's primitive shapes, for objects made in code. Only the sphere is
// used by the game (debug hit markers).

#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere };

// The shared mesh of a primitive. The sphere is 1 unit across, centred on the
// origin: 24 segments round, 16 rings from pole to pole, outward normals, UVs
// wrapping once round (u) and from the south pole to the north (v).
[[nodiscard]] std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);

// A new root object named after the shape ("Sphere") with a MeshFilter on the
// primitive mesh and a MeshRenderer on a "Standard" material. The collider an
// engine adds to primitives belongs to the physics module, which adds it.
GameObject& CreatePrimitiveObject(PrimitiveType type);

}  // namespace engine
