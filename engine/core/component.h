#pragma once
// A component: behaviour attached to a scene object. The engine calls the
// lifecycle callbacks below; every one is optional. The order in which they
// run within a frame is fixed in engine.h and explained in engine/README.md.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/method_table.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class RenderTexture;

// The callbacks whose mere presence changes what the engine does: a component
// that handles root motion takes it away from the transform; only components
// that draw a GUI or post-process an image are called for it; the frame's
// update passes walk only the components that override their callback.
enum class OptionalCallback : unsigned {
    RootMotion = 1,
    PostProcessImage = 2,
    DrawImmediateGui = 4,
    FrameUpdate = 8,
    LateFrameUpdate = 16,
    PhysicsStep = 32,
};
inline constexpr size_t kOptionalCallbackCount = 6;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, never the attachment
    ~Component() override;

    // Components of one size share pooled blocks in the order they are made,
    // so a pass over many reads memory in a row (engine/core/block_pool.h).
    // The delete receives the size of the most derived type.
    static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { FreeBlock(block, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept {
        ::operator delete(block, bytes, alignment);
    }

public:  // engine callbacks
    // Creation: when the component is added to an active object, or when its
    // inactive object is first activated. Runs once.
    virtual void OnConstruct() {}
    // Once, before the component's first FrameUpdate.
    virtual void OnFirstFrame() {}
    virtual void FrameUpdate() {}
    // After every FrameUpdate, routine and animation of the frame.
    virtual void LateFrameUpdate() {}
    // Each fixed physics step; Time::deltaTime() is the fixed step inside it.
    virtual void PhysicsStep() {}
    // The component became active and enabled, or stopped being so.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Destroyed (only components whose OnConstruct ran hear it).
    virtual void OnRemoved() {}
    // The application quits: heard by every component before anything is
    // disabled or destroyed.
    virtual void OnQuit() {}
    virtual void OnPaused(bool /*paused*/) {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    // A renderer on this object became visible to a camera, or stopped being.
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void PostProcessImage(RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
    virtual void DrawImmediateGui() {}
    virtual void OnRootMotion() {}

    // The methods callable by name; overrides call their base first.
    virtual void DeclareMethods(MethodTable& /*table*/) const {}

public:  // the object
    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;
    [[nodiscard]] bool enabled() const noexcept { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;
    // Whether the component's type overrides that callback.
    [[nodiscard]] bool Overrides(OptionalCallback callback) const noexcept {
        return (overridden & static_cast<unsigned>(callback)) != 0;
    }
    [[nodiscard]] std::string TypeName() const;       // "Vexmo.TimeSmoother"
    [[nodiscard]] std::string ShortTypeName() const;  // "TimeSmoother"

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

public:  // routines
    // Runs the routine's first step at once, inside this call, and then steps it
    // each frame on this host. A routine that already runs (here or elsewhere)
    // is taken over and goes on from the step it reached; it never runs twice
    // at once. Refused, with a warning, on an object that is not active.
    Routine StartRoutine(Routine routine);
    // Starts the routine that the method of that name returns.
    Routine StartRoutine(std::string_view methodName, const MethodArgument& argument = {});
    void StopRoutine(const Routine& routine);
    void StopRoutine(std::string_view methodName);  // those started by that name
    void StopAllRoutines();

public:  // calls by name
    // Runs the method after `delaySeconds` of scaled time, never inside this
    // call, even with 0. Unknown names do nothing.
    void Invoke(std::string_view methodName, float delaySeconds);
    void InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(std::string_view methodName) const;
    // Calls at once; false when this component has no method of that name.
    bool CallMethod(std::string_view methodName, const MethodArgument& argument = {});
    [[nodiscard]] const MethodTable& Methods() const;

private:
    friend class World;
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class RoutineScheduler;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner = nullptr;
    Cloner cloner = nullptr;
    unsigned overridden = 0;  // OptionalCallback bits, set by AddComponent
    bool isEnabled = true;
    bool constructed = false;  // OnConstruct ran
    bool started = false;      // OnFirstFrame ran
    bool activeState = false;  // OnActivated ran without a matching OnDeactivated
    uint64_t walkOrder = 0;    // the object's creation number, then this component's number on it
    uint64_t registries = 0;   // bits: the world's registries that list this component
    int routineSlot = -1;      // where the routine scheduler keeps this host's runs, if it has any
};

}  // namespace engine

#include "engine/core/game_object.h"  // the component templates need the object

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

}  // namespace engine
