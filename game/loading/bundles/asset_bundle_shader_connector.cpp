/*
 * Looks each shader up by name and sets it on its material, skipping missing materials.
 */
#include "game/loading/bundles/asset_bundle_shader_connector.h"

namespace Vexmo::AssetBundles {

void AssetBundleShaderConnector::OnFirstFrame() {
    for (const Pair& pair : pairs)
        if (pair.material) pair.material->SetShader(engine::Shader::Find(pair.shaderName));
}

}  // namespace Vexmo::AssetBundles
