/*
 * The shader reaches the camera when ReplaceShader is called; activating the component does
 * nothing.
 */
#include "game/fx/scene/replacement_shader_handler.h"

#include "engine/graphics/camera.h"

void ReplacementShaderHandler::ReplaceShader() {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) {
        camera->SetReplacementShader(replacementShader, "InfravisionOn");
    }
}
