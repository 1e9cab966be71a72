/*
 * Puts a map's viewing and rendering objects into the scene and wires their references. Three
 * separate calls do this: one for the camera hooks and the holder, one for the hit effect pools,
 * one for the light, the enemy shaders and the global shader values. The holder and the shaders
 * are returned by reference, because the caller still has to initialise or publish them. A missing
 * required shader or pool template ends the call with std::invalid_argument.
 */
#include "content/code/mission/mission_scene_parts.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/graphics/light.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/fx/scene/scene_graphics.h"
#include "game/fx/scene/scene_shaders.h"
#include "game/fx/scene/shader_global_variable_setter_radian.h"
#include "game/player/weapon/camera_holder.h"
#include "game/player/weapon/fps_camera_render.h"
#include "game/player/weapon/zoom_camera_render.h"
#include "game/sequences/qte_death_part.h"
#include "game/sequences/qte_manager.h"

namespace content {
namespace {

// The map's global shader values, each under the name the map's shaders read.
void SetShaderGlobals(ShaderGlobalVariableSetterRadian& globals, bool underwater) {
    // Each name is followed by the value meant for it: value1 to value7 are numbers, color1 to
    // color5 colours. Keep the pairs together when adding or moving one. Only the fog's value,
    // clamp and two colours depend on `underwater`; the fog value, for instance, is 0.02 there and
    // 0.004 on land, five times as much. The rest is the same on both kinds of map.
    globals.FogValue = "_FogValue";
    globals.value1 = underwater ? 0.02f : 0.004f;
    globals.FogClamp = "_FogClamp";
    globals.value2 = underwater ? 0.9f : 0.6f;
    globals.FogHeight = "_FogHeight";
    globals.value3 = 40;
    globals.LightMapMultiplication = "_LightMapMultiplication";
    globals.value4 = 1;
    globals.LightMapAdditive = "_LightMapAdditive";
    globals.value5 = 0;
    globals.DinoSkinSpecular = "_DinoSkinSpecular";
    globals.value6 = 0.3f;
    globals.DinoSkinRim = "_DinoSkinRim";
    globals.value7 = 0.5f;
    globals.FogColorBottom = "_FogColorBottom";
    globals.color1 = underwater ? engine::Color{0.05f, 0.2f, 0.3f, 1} : engine::Color{0.6f, 0.65f, 0.7f, 1};
    globals.FogColorTop = "_FogColorTop";
    globals.color2 = underwater ? engine::Color{0.1f, 0.35f, 0.45f, 1} : engine::Color{0.75f, 0.8f, 0.9f, 1};
    globals.SkinRimColor = "_SkinRimColor";
    globals.color3 = {1, 0.9f, 0.7f, 1};
    globals.WeaponRimColor = "_WeaponRimColor";
    globals.color4 = {0.9f, 0.9f, 1, 1};
    globals.UnderwaterLowColor = "_UnderwaterLowColor";
    globals.color5 = {0.02f, 0.1f, 0.15f, 1};
}

// Turns a failed lookup into an exception that names the shader, so a scene is not set up with an
// empty enemy shader.
std::shared_ptr<engine::Shader> RequiredShader(const char* name) {
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(name);
    if (!shader) throw std::invalid_argument(std::string("a map scene needs the shader \"") + name + "\"");
    return shader;
}

}  // namespace

CameraHolder& PlaceCameraHolder(engine::Camera& fpsCamera, const QTEManager& qte) {
    auto& hooks = fpsCamera.gameObject().AddComponent<FpsCameraRender>();
    hooks.cam = engine::Ref<engine::Camera>(fpsCamera);
    // The first-person camera also draws the scope picture.
    fpsCamera.gameObject().AddComponent<ZoomCameraRender>();
    auto& holder = engine::GameObject::Create("CameraHolder").AddComponent<CameraHolder>();
    // The glass shows the picture once the holder is initialised.
    holder.fakeScopeMat = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    // The death part is optional: without one the holder's deathCamera keeps its default, so users
    // of the holder cannot count on it.
    if (const QTEDeathPart* death = qte.deathPart.Get()) holder.deathCamera = death->deathCamera;
    return holder;
}

// The template must be registered before a map is built. The new instance is not returned, so
// later code has to find the pools by other means.
void PlaceHitFeedback() {
    const engine::Template* pools = engine::Resources::LoadTemplate("GameTemplateHolder");
    if (!pools) throw std::invalid_argument("a map scene needs the template \"GameTemplateHolder\"");
    engine::Instantiate(*pools);
}

SceneShaders& PlaceSceneGraphics(bool underwater) {
    engine::GameObject& sun = engine::GameObject::Create("RealtimeLight");
    sun.transform().SetPosition({60, 120, -40});
    auto& light = sun.AddComponent<engine::Light>();
    engine::GameObject& scene = engine::GameObject::Create("SceneGraphics");
    scene.AddComponent<SceneGraphics>().realtimeLight = engine::Ref<engine::Light>(light);
    auto& shaders = scene.AddComponent<SceneShaders>();
    // The four shaders are the plain and outlined looks, each in a normal and an infra form. All
    // of them are required, even on a map that would show only some.
    shaders.baseDinoShader = RequiredShader("Dino/Base");
    shaders.baseOutlinedDinoShader = RequiredShader("Dino/BaseOutlined");
    shaders.infraDinoShader = RequiredShader("Dino/Infra");
    shaders.infraOutlinedDinoShader = RequiredShader("Dino/InfraOutlined");
    SetShaderGlobals(scene.AddComponent<ShaderGlobalVariableSetterRadian>(), underwater);
    return shaders;
}

}  // namespace content
