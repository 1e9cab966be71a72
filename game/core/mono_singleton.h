#pragma once
// The drive-access module's single-instance base: one object named "." + the
// type's short name, made on first use, kept across scene loads by its hide
// flags, and never made again once it has been destroyed. Takes no lock.
// A type that overrides OnRemoved calls this base's version first.

#include <string>

#include "engine/base/format.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace Vexmo::GoogleDriveAccess {

template <class T>
class MonoSingleton : public engine::Component {
public:  // engine callbacks
    void OnRemoved() override { OnInstanceDestroyed(); }

public:  // the instance
    // None once the instance was destroyed: nothing is made again.
    [[nodiscard]] static T* Instance() {
        if (!instance && !applicationIsQuitting) Create();
        return instance.Get();
    }
    [[nodiscard]] static bool HasInstance() noexcept { return static_cast<bool>(instance); }
    static void Create();
    static void ConnectInstanceIfExists();
    static void SetParent(engine::Transform& parent) {
        if (instance) instance->transform().SetParent(&parent);
    }

public:  // names
    [[nodiscard]] static std::string GetName() { return engine::ShortTypeNameOf<T>(); }
    [[nodiscard]] static std::string GetObjectName() { return "." + GetName(); }
    [[nodiscard]] static std::string GetTag() { return engine::Format("[{0}] ", GetName()); }

public:  // overridable steps
    virtual void Init() {}
    virtual void OnInstanceDestroyed() { applicationIsQuitting = true; }

    static void ResetForTesting() noexcept {
        instance.Reset();
        applicationIsQuitting = false;
    }

    static inline bool applicationIsQuitting = false;
    static inline engine::Ref<T> instance;
};

template <class T>
void MonoSingleton<T>::Create() {
    if (instance) return;
    ConnectInstanceIfExists();
    if (instance) return;
    engine::GameObject& made = engine::GameObject::Create(GetObjectName());
    T& component = made.AddComponent<T>();
    instance = component;
    component.Init();
    made.SetHideFlags(engine::HideFlags::DontSave);
}

template <class T>
void MonoSingleton<T>::ConnectInstanceIfExists() {
    if (engine::GameObject* existing = engine::GameObject::Find(GetObjectName())) {
        instance = existing->GetComponent<T>();
    }
}

}  // namespace Vexmo::GoogleDriveAccess
