/*
 * Filters a camera's image through a material built on the first frame.
 */
#include "game/fx/infra/green_night_vision.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/graphics/graphics.h"

void GreenNightVision::OnFirstFrame() {
    shader = engine::Shader::Find("Image Effects/Night Vision");
    mat = std::make_shared<engine::Material>(shader);
}

void GreenNightVision::PostProcessImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    if (mat) {
        // The sine keeps the value between -1 and 1 however long the game runs.
        mat->SetFloat("time", std::sin(static_cast<float>(engine::Time::time()) * engine::Time::deltaTime()));
    }
    engine::Graphics::Blit(source, destination, mat.get());
}
