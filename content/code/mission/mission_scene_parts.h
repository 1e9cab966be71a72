#pragma once
// The map's parts of the player's view and of hit feedback: the camera holder
// with the scope picture beside the first-person camera, the pools of hit
// clouds and blood the shots take from, and the scene's rendering state.

#include "engine/graphics/camera.h"

class CameraHolder;
class QTEManager;
class SceneShaders;

namespace content {

// Hangs the render hooks on `fpsCamera` and places the holder; the set-up initialises it.
CameraHolder& PlaceCameraHolder(engine::Camera& fpsCamera, const QTEManager& qte);
void PlaceHitFeedback();
// The map's light, enemy shaders and global shader values; the set-up publishes the shaders.
SceneShaders& PlaceSceneGraphics(bool underwater);

}  // namespace content
