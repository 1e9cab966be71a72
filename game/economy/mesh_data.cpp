/*
 * Copies a renderer's visibility, material and local transform into a plain value, and writes that
 * value onto whichever renderer is passed in later.
 */
#include "game/economy/mesh_data.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// activeInHierarchy also reflects the parents, so a renderer under an inactive parent is captured
// as disabled.
MeshData::MeshData(const engine::MeshRenderer& renderer)
    : enabled(renderer.gameObject().activeInHierarchy()),
      material(renderer.sharedMaterial()),
      position(renderer.transform().localPosition()),
      scale(renderer.transform().localScale()) {}

void MeshData::SetMesh(engine::MeshRenderer& renderer) const {
    if (material) renderer.SetSharedMaterial(material);
    renderer.gameObject().SetActive(enabled);
    renderer.transform().SetLocalPosition(position);
    renderer.transform().SetLocalScale(scale);
}
