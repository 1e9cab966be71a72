#pragma once
// The mesh ray-cast demo scene as shipped (or one of its weapons' scenes),
// loaded from the content pack, with the shooter's camera aimed by hand and
// the objects of a shot found by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/tools/raycast_demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_injector.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/ui/text.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/tools/raycast/demo_target.h"
#include "game/tools/raycast/quorrel.h"

namespace raycasttest {

using engine::GameObject;
using engine::Vector3;

class RayCastDemoScene : public ::testing::Test {
protected:
    RayCastDemoScene() : RayCastDemoScene(content::kRayCastDemoScene) {}
    // One of the demo weapons' scenes, which shoot at the same targets.
    explicit RayCastDemoScene(const char* scene) {
        ResetGameStatics();
        content::RegisterContent();
        engine::Random::InitState(11);
        engine::SceneManager::LoadScene(scene);
        engine.RunFrame();
    }
    ~RayCastDemoScene() override {
        engine::Resources::ClearRegistrations();
        engine::SceneManager::ClearRegistrations();
        engine::SceneManager::ResetState();
        ResetGameStatics();
    }

    [[nodiscard]] static Quorrel& Shooter() { return *engine::FindObjectOfType<Quorrel>(); }
    [[nodiscard]] static GameObject& Object(const std::string& name) {
        GameObject* found = GameObject::Find(name);
        if (found == nullptr) throw std::runtime_error("no object " + name);
        return *found;
    }
    [[nodiscard]] static DemoTarget& Target(const std::string& name) {
        return *Object(name).GetComponent<DemoTarget>();
    }
    [[nodiscard]] static std::string LabelText(const std::string& name) {
        return Object(name).GetComponent<engine::Text>()->text;
    }
    // Objects alive now whose name is `name`, counted over the whole scene.
    [[nodiscard]] static int CountNamed(const std::string& name) {
        int count = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
            count += t->name() == name;
        return count;
    }
    // The world position of a bone of a skinned target: inside its tube.
    [[nodiscard]] static Vector3 BonePosition(const std::string& target, int bone) {
        return Object(target).GetComponent<DRCMesh>()->bones.at(static_cast<size_t>(bone))->position();
    }
    static void AimAt(Vector3 point) {
        engine::Transform& eye = engine::Camera::main()->transform();
        eye.SetRotation(engine::Quaternion::LookRotation(point - eye.position()));
    }
    // One shot of the current fire type, as the fire button would give it.
    static void FireOnce() { Shooter().Fire(); }
    void PressKey(engine::KeyCode key) {
        engine::InputInjector::KeyDown(key);
        engine.RunFrame();
        engine::InputInjector::KeyUp(key);
        engine.RunFrame();
    }

    engine::Engine engine;
};

}  // namespace raycasttest
