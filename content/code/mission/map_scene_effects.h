#pragma once
// The map scene's view effects around the player: the first-person camera's
// shakes and the footstep shaker, the infravision sounds and battery indicator,
// the bokeh the HUD's warm-up switches, the claw the lost QTE's death camera
// shows, and the start placement that carries the bokeh to the player.

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class GameController;
class InfraVisionHelper;
class QTEManager;

namespace content {

// What the effects hang from or link to; every link must be set.
struct MapSceneEffectLinks {
    engine::Transform* player = nullptr;        // the node the look controller turns
    engine::Transform* fpsCamHolder = nullptr;  // the first-person cameras' holder
    engine::Camera* fpsCamera = nullptr;
    GameController* controller = nullptr;
    InfraVisionHelper* infraVision = nullptr;
    engine::GameObject* gui = nullptr;  // the "InGameGUI" rig
    QTEManager* qte = nullptr;
};

// Throws std::invalid_argument when a template or a part it needs is missing.
void PlaceMapSceneEffects(const MapSceneEffectLinks& links);

}  // namespace content
