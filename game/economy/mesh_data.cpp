#include "game/economy/mesh_data.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void MeshData::SetMesh(engine::MeshRenderer& renderer) const {
    if (material) renderer.SetSharedMaterial(material);
    renderer.gameObject().SetActive(enabled);
    renderer.transform().SetLocalPosition(position);
    renderer.transform().SetLocalScale(scale);
}
