#pragma once
// The world owns every scene object and runs the transitions of their
// lifecycle: creation, activation, enabling, destruction. Objects are kept in
// creation order, which is the order of every walk and lookup.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

class Template;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

public:  // creation
    GameObject& CreateObject(std::string name);
    Component& Attach(GameObject& object, std::unique_ptr<Component> component);
    // Changes whenever a component is attached or destroyed or an object
    // changes parent, in any world: a cached component look-up (a renderer's
    // mesh filter, a collider's body up the parents) keys on it.
    [[nodiscard]] static std::uint64_t StructureStamp() noexcept;
    // A copy of a template or of a live object, as a root or under a parent.
    GameObject& Instantiate(const Template& source, Transform* parent);
    GameObject& Instantiate(const GameObject& original, Transform* parent);

    // While a build is open, new objects wait inactive; closing the outermost
    // build activates them all, so that OnConstruct sees every field the
    // builder set. Scene loads and template copies build this way.
    void BeginBuild();
    void EndBuild();

public:  // creation numbers set aside
    // How far creation has gone: objects made and instance ids handed out.
    // Two marks around a build measure what it makes.
    struct CreationMark {
        uint32_t objects = 0;
        int ids = 0;
    };
    [[nodiscard]] CreationMark Mark() const noexcept;
    // Creation numbers and instance ids set aside at this point of the
    // creation order, for objects built later that must walk, be listed and
    // be found where they would have been had they been built now.
    struct Reservation {
        uint32_t next = 0;
        uint32_t end = 0;
        Object::IdBlock ids;
    };
    [[nodiscard]] Reservation Reserve(CreationMark amount);
    // While one lives, the objects and components made take the
    // reservation's numbers in turn, and each object goes to its place in
    // creation order; running out is an error. Not inside ForEachRunning,
    // whose index walk an object put in between would upset.
    class ReservedScope {
    public:
        ReservedScope(World& world, Reservation& reservation);
        ~ReservedScope();
        ReservedScope(const ReservedScope&) = delete;
        ReservedScope& operator=(const ReservedScope&) = delete;

    private:
        World& world;
    };

public:  // transitions
    void SetActive(GameObject& object, bool value);
    void SetEnabled(Component& component, bool value);
    void ParentChanged(GameObject& object);

public:  // destruction
    // Deferred to the end of the frame (delay 0) or to the first end of frame
    // at least `delaySeconds` of scaled time later.
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component, float delaySeconds);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void RunDueDestructions(double now);
    // Roots that do not survive scene loads.
    void DestroySceneObjects();
    void DestroyEverything();
    // Frees the memory of destroyed objects and components; only between
    // walks. Costs nothing when nothing died since the last one.
    void Compact();

public:  // walks and lookups
    [[nodiscard]] size_t ObjectCount() const noexcept { return objects.size(); }
    [[nodiscard]] GameObject* ObjectAt(size_t index) const noexcept { return objects[index].get(); }
    // Alive, not waiting for destruction, active in the hierarchy.
    [[nodiscard]] static bool IsFindable(const GameObject& object) noexcept;
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    // Calls f(component) for each component that is active, enabled and
    // started; objects and components added during the walk wait for the next.
    template <class F>
    void ForEachRunning(F&& f);
    // Runs OnFirstFrame for components that became active and enabled.
    void RunFirstFrames();

public:  // registries
    // The live components whose type overrides `callback`, in walk order.
    [[nodiscard]] ComponentRegistry& Overriding(OptionalCallback callback);
    // The live components of type T or derived from it, in walk order. The
    // first call lists those alive then; from there on the world keeps it.
    template <class T>
    [[nodiscard]] ComponentRegistry& ComponentsOf();
    // Active, enabled and started: a component the frame's passes call.
    [[nodiscard]] static bool IsRunning(const Component& component) noexcept;

private:
    void Propagate(GameObject& object, bool activeInHierarchy);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroySubtree(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void KillComponent(Component& component);
    void List(Component& component);
    // The slots of the open registries that take this component.
    [[nodiscard]] uint64_t RegistriesFor(const Component& component) const;
    void Unlist(Component& component);
    [[nodiscard]] ComponentRegistry& RegistryAt(size_t slot, ComponentRegistry::Filter accepts);
    // Slots of typed registries, the same in every world of the process; the
    // first kOptionalCallbackCount are the override registries'.
    [[nodiscard]] static size_t NewRegistrySlot();
    void CopyInto(const GameObject& original, GameObject& copy);
    [[nodiscard]] static bool ParentActive(const GameObject& object) noexcept;
    [[nodiscard]] static bool IsTransform(const Component& component) noexcept;

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    std::vector<std::unique_ptr<ComponentRegistry>> registries;  // by slot; none until first used
    uint64_t openRegistries = 0;                                 // bits: the slots made so far
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Ref<Component>> pendingFirstFrame;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Ref<GameObject>> building;
    int buildDepth = 0;
    bool hasDead = false;  // an object or component died since the last Compact
    uint32_t objectsCreated = 0;
    Reservation* reserved = nullptr;  // drawn from while a ReservedScope lives
};

// Free functions in the engine's own words.
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
void DontDestroyOnLoad(GameObject& object);

// The first live component of type T among the loaded scene objects: objects
// in creation order, active in the hierarchy, not waiting for destruction.
template <class T>
[[nodiscard]] T* FindObjectOfType();
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType();

World& CurrentWorld();

template <class F>
void World::ForEachRunning(F&& f) {
    // Index walks over the counts at the start: callbacks may add objects and
    // components, which wait for the next walk.
    const size_t objectCount = objects.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject& object = *objects[i];
        if (!object.IsAlive() || !object.isActiveInHierarchy) continue;
        const size_t componentCount = object.components.size();
        for (size_t j = 1; j < componentCount && j < object.components.size(); ++j) {
            Component& component = *object.components[j];
            if (component.IsAlive() && component.activeState && component.started &&
                object.isActiveInHierarchy) {
                f(component);
            }
        }
    }
}

template <class T>
ComponentRegistry& World::ComponentsOf() {
    static const size_t slot = NewRegistrySlot();
    return RegistryAt(
        slot, [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
}

template <class T>
T* FindObjectOfType() {
    World& world = CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        if (!World::IsFindable(*object)) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    World& world = CurrentWorld();
    for (size_t i = 0; i < world.ObjectCount(); ++i) {
        GameObject* object = world.ObjectAt(i);
        if (!World::IsFindable(*object)) continue;
        for (T* match : object->GetComponents<T>()) found.push_back(match);
    }
    return found;
}

}  // namespace engine
