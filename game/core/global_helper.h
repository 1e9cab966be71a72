#pragma once
// The game's static toolbox. This part makes scene objects (host objects that
// carry one script component, copies of templates, templates loaded by path)
// and walks hierarchies; the game utilities join it in their own file.
//
// A template is an engine template (`engine::Template`, loaded by path) or a
// scene object kept as the model of its copies (`engine::GameObject`).

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "engine/math/vector3.h"

template <class S>
concept SpawnTemplate = std::same_as<S, engine::Template> || std::same_as<S, engine::GameObject>;

class GlobalHelper {
public:  // making scene objects
    // A new empty object named after T's full type name, under the anchor,
    // carrying a new T. Every call makes one more.
    template <class T>
    static T& SpawnScriptInstance(engine::Transform& anchor);

    // A copy of the template, parented under the anchor when given (keeping
    // its world pose), then placed at `pos` in its parent's space.
    template <SpawnTemplate S>
    static engine::GameObject& SpawnLocal(const S& source, engine::Transform* anchor,
                                          engine::Vector3 pos = engine::Vector3::zero());
    // None when no template has that path.
    static engine::GameObject* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                                          engine::Vector3 pos = engine::Vector3::zero());
    template <class T, SpawnTemplate S>
    static T* SpawnLocal(const S& source, engine::Transform* anchor,
                         engine::Vector3 pos = engine::Vector3::zero());
    // The path must exist: a missing one throws std::runtime_error.
    template <class T>
    static T* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                         engine::Vector3 pos = engine::Vector3::zero());

    // A copy at the spawn point's world pose, parented under it.
    template <class T, SpawnTemplate S>
    static T* Spawn(const S& source, engine::Transform& spawnPoint);
    // By path: none when missing; the copy is not parented.
    template <class T>
    static T* Spawn(std::string_view templatePath, engine::Transform& spawnPoint);
    // A root copy at the world position.
    template <class T, SpawnTemplate S>
    static T* Spawn(const S& source, engine::Vector3 pos = engine::Vector3::zero());
    template <class T>
    static T* Spawn(std::string_view templatePath, engine::Vector3 pos = engine::Vector3::zero());

public:  // hierarchies
    // Every object of the hierarchy, inactive ones included; nothing for none.
    static void SetLayerRecursively(engine::GameObject* go, int layerNumber);
    // The root, then each child depth first in child order.
    static void SetActiveRecursively(engine::GameObject& rootObject, bool active);
    // Depth first in child order below the root (the root itself is not
    // tested); none when nothing matches.
    [[nodiscard]] static engine::Transform* FindChildrenRecursive(engine::Transform& root,
                                                                  std::string_view name);

private:
    [[nodiscard]] static engine::GameObject& Copy(const engine::Template& source) {
        return engine::Instantiate(source);
    }
    [[nodiscard]] static engine::GameObject& Copy(const engine::GameObject& source) {
        return engine::Instantiate(source);
    }
    [[nodiscard]] static engine::GameObject& PlaceLocal(engine::GameObject& made, engine::Transform* anchor,
                                                        engine::Vector3 pos);
};

template <class T>
T& GlobalHelper::SpawnScriptInstance(engine::Transform& anchor) {
    engine::GameObject& host = engine::GameObject::Create(engine::FullTypeNameOf<T>());
    host.transform().SetParent(&anchor);
    return host.AddComponent<T>();
}

template <SpawnTemplate S>
engine::GameObject& GlobalHelper::SpawnLocal(const S& source, engine::Transform* anchor,
                                             engine::Vector3 pos) {
    return PlaceLocal(Copy(source), anchor, pos);
}

template <class T, SpawnTemplate S>
T* GlobalHelper::SpawnLocal(const S& source, engine::Transform* anchor, engine::Vector3 pos) {
    return SpawnLocal(source, anchor, pos).template GetComponent<T>();
}

template <class T>
T* GlobalHelper::SpawnLocal(std::string_view templatePath, engine::Transform* anchor, engine::Vector3 pos) {
    engine::GameObject* made = SpawnLocal(templatePath, anchor, pos);
    if (made == nullptr)
        throw std::runtime_error("There is no resource \"" + std::string(templatePath) + "\" to spawn");
    return made->GetComponent<T>();
}

template <class T, SpawnTemplate S>
T* GlobalHelper::Spawn(const S& source, engine::Transform& spawnPoint) {
    engine::GameObject& made = Copy(source);
    made.transform().SetPositionAndRotation(spawnPoint.position(), spawnPoint.rotation());
    made.transform().SetParent(&spawnPoint);
    return made.GetComponent<T>();
}

template <class T>
T* GlobalHelper::Spawn(std::string_view templatePath, engine::Transform& spawnPoint) {
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) return nullptr;
    engine::GameObject& made = Copy(*source);
    made.transform().SetPositionAndRotation(spawnPoint.position(), spawnPoint.rotation());
    return made.GetComponent<T>();
}

template <class T, SpawnTemplate S>
T* GlobalHelper::Spawn(const S& source, engine::Vector3 pos) {
    engine::GameObject& made = Copy(source);
    made.transform().SetPosition(pos);
    return made.GetComponent<T>();
}

template <class T>
T* GlobalHelper::Spawn(std::string_view templatePath, engine::Vector3 pos) {
    const engine::Template* source = engine::Resources::LoadTemplate(templatePath);
    if (source == nullptr) return nullptr;
    return Spawn<T>(*source, pos);
}
