#pragma once
// Scene objects: a name, tag, layer, activity flags, a transform and an
// ordered list of components. The world owns them; use Ref<GameObject> to
// keep one.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/method_table.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;

// The engine's hide flags, as stored with scene data.
namespace HideFlags {
inline constexpr int None = 0;
inline constexpr int HideInHierarchy = 1;
inline constexpr int HideInInspector = 2;
inline constexpr int DontSaveInEditor = 4;
inline constexpr int NotEditable = 8;
inline constexpr int DontSaveInBuild = 16;
inline constexpr int DontUnloadUnusedAsset = 32;
inline constexpr int DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset;  // 52
inline constexpr int HideAndDontSave = DontSave | HideInHierarchy | NotEditable;
}  // namespace HideFlags

class GameObject final : public Object {
public:  // lifecycle
    // A new active root object of the current scene, at the origin.
    static GameObject& Create(std::string name = "New Game Object");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    // From the block pools, as components are: a scene makes thousands at once.
    static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { FreeBlock(block, bytes); }

public:  // identity and flags
    [[nodiscard]] const std::string& name() const noexcept { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    [[nodiscard]] const std::string& tag() const noexcept { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    [[nodiscard]] bool CompareTag(std::string_view value) const noexcept { return objectTag == value; }
    [[nodiscard]] int layer() const noexcept { return objectLayer; }
    void SetLayer(int value) noexcept { objectLayer = value; }
    [[nodiscard]] int hideFlags() const noexcept { return flags; }
    void SetHideFlags(int value) noexcept { flags = value; }

    [[nodiscard]] bool activeSelf() const noexcept { return isActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const noexcept { return isActiveInHierarchy; }
    // Runs OnActivated/OnDeactivated of the affected components inside the call.
    void SetActive(bool value);

    // Marked by Destroy and waiting for the end of the frame: still alive, but
    // no longer found by the engine's lookups.
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return pendingDestroy; }
    // Survives scene loads: marked itself, or hidden-and-unsaved, or under such a root.
    [[nodiscard]] bool SurvivesSceneLoad() const noexcept;

    [[nodiscard]] Transform& transform() const noexcept { return *transformComponent; }
    // "/root/child/object".
    [[nodiscard]] std::string GetFullPath() const;

public:  // components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first in child order.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] std::vector<Component*> Components() const;

public:  // calls by name
    // Calls the method on every component of this object that has it.
    void SendMessage(std::string_view methodName, const MethodArgument& argument = {});
    // The same on this object and its active descendants.
    void BroadcastMessage(std::string_view methodName, const MethodArgument& argument = {});

public:  // lookups among the loaded scene objects
    // The first active object with this name, in creation order.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& original);
    template <class T>
    static constexpr unsigned OverriddenCallbacks();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;
    [[nodiscard]] std::vector<GameObject*> ChildObjects() const;
    [[nodiscard]] GameObject* ParentObject() const noexcept;
    friend void DontDestroyOnLoad(GameObject& object);

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    int flags = HideFlags::None;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool pendingDestroy = false;
    bool markedPersistent = false;
    bool waitingForBuild = false;                        // made inside a build that has not closed yet
    std::vector<std::unique_ptr<Component>> components;  // [0] is the transform
    Transform* transformComponent = nullptr;
    const void* sourceTemplate = nullptr;  // the template this object was built from, if any
    uint32_t creationNumber = 0;           // the world's count of objects made before this one
    uint32_t componentsAdded = 0;          // the transform included; numbers the next component
};

}  // namespace engine

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

// A type keeps one of Component's empty callbacks when the member it names is
// Component's own; an override, or a member out of reach here, counts as an
// override, which at worst costs a call that does nothing.
template <class T>
concept KeepsRootMotion = requires {
    { &T::OnRootMotion } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsPostProcessImage = requires {
    { &T::PostProcessImage } -> std::same_as<void (Component::*)(RenderTexture&, RenderTexture&)>;
};
template <class T>
concept KeepsDrawImmediateGui = requires {
    { &T::DrawImmediateGui } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsFrameUpdate = requires {
    { &T::FrameUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsLateFrameUpdate = requires {
    { &T::LateFrameUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept KeepsPhysicsStep = requires {
    { &T::PhysicsStep } -> std::same_as<void (Component::*)()>;
};

template <class T>
constexpr unsigned GameObject::OverriddenCallbacks() {
    const auto bit = [](bool overrides, OptionalCallback callback) {
        return overrides ? static_cast<unsigned>(callback) : 0u;
    };
    return bit(!KeepsRootMotion<T>, OptionalCallback::RootMotion) |
           bit(!KeepsPostProcessImage<T>, OptionalCallback::PostProcessImage) |
           bit(!KeepsDrawImmediateGui<T>, OptionalCallback::DrawImmediateGui) |
           bit(!KeepsFrameUpdate<T>, OptionalCallback::FrameUpdate) |
           bit(!KeepsLateFrameUpdate<T>, OptionalCallback::LateFrameUpdate) |
           bit(!KeepsPhysicsStep<T>, OptionalCallback::PhysicsStep);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->cloner = &CloneAs<T>;
    component->overridden = OverriddenCallbacks<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (!component->IsAlive()) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (!component->IsAlive()) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !isActiveInHierarchy) return;
    for (T* match : GetComponents<T>()) {
        found.push_back(match);
        if (firstOnly) return;
    }
    for (GameObject* child : ChildObjects()) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at != nullptr; at = at->ParentObject()) {
        if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
