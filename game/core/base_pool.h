#pragma once
// A pool of ready-made, inactive copies of one template, so that objects
// shown often during a mission (enemies, blood, hit clouds) are taken and
// given back instead of being made and destroyed. Each copy is rendered once
// as it is made, so its GPU resources are loaded before its first use.
//
//   class HitCloudPool final : public BasePool<HitInfoCloud> {};
//   HitInfoCloud* cloud = pool.Pop();   // inactive, still under the pool
//   ... re-parent, activate, show; later deactivate it and
//   pool.Push(*cloud);
//
// A pool grows by one copy whenever Pop finds it empty or finds a destroyed
// entry; it never shrinks by itself. Its copies die with its object. Main
// thread only.

#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/core/list_extensions.h"
#include "game/core/pool_template.h"
#include "game/loading/asset_gpu_loader.h"

template <class T>
class BasePool : public engine::Component {
public:  // engine callbacks
    // Fills the pool with poolCount copies when autoLoad is set.
    void OnFirstFrame() override {
        if (autoLoad) Load(poolCount);
    }

public:  // commands
    // `count` new copies; nothing without a template.
    void Load(int count);
    // A new copy under the pool, rendered once and deactivated, appended to
    // the idle list; its T (none when the copy's root has no T). `cache` has
    // no effect here. Without a template it throws std::logic_error.
    virtual T* AddNewObject(bool cache);
    // The front entry, inactive and still a child of the pool: the caller
    // re-parents and activates it. An empty pool makes a copy first; a
    // destroyed front entry is dropped and replaced by the next front entry
    // after one more copy was made, which is not tested again.
    virtual T* Pop();
    // Back under the pool, at the end of the list. The caller deactivates it
    // first: Push leaves it as it is.
    void Push(T& item);

public:  // queries
    [[nodiscard]] bool HasTemplate() const noexcept;

public:  // set in the scene
    // Named so because `template` is a keyword.
    PoolTemplate template_;
    int poolCount = 0;
    bool autoLoad = true;

public:                                         // state
    std::vector<engine::Ref<T>> pooledObjects;  // the idle copies, front first

protected:
    // A bare copy of the template under the pool, as made (active).
    [[nodiscard]] engine::GameObject& Instantiate();
};

template <class T>
void BasePool<T>::Load(int count) {
    if (!HasTemplate()) return;
    for (int i = 0; i < count; ++i) AddNewObject(true);
}

template <class T>
T* BasePool<T>::AddNewObject(bool /*cache*/) {
    engine::GameObject& copy = Instantiate();
    AssetGPULoader::Instance().PreLoadObject(copy);
    copy.SetActive(false);
    T* item = copy.template GetComponent<T>();
    pooledObjects.emplace_back(item);
    return item;
}

template <class T>
T* BasePool<T>::Pop() {
    if (pooledObjects.empty()) AddNewObject(false);
    if (engine::Ref<T> taken = ListExtensions::Pop(pooledObjects, 0)) return taken.Get();
    AddNewObject(false);
    return ListExtensions::Pop(pooledObjects, 0).Get();
}

template <class T>
void BasePool<T>::Push(T& item) {
    item.transform().SetParent(&transform());
    pooledObjects.emplace_back(item);
}

template <class T>
bool BasePool<T>::HasTemplate() const noexcept {
    return PoolTemplates::HasTemplate(template_);
}

template <class T>
engine::GameObject& BasePool<T>::Instantiate() {
    engine::GameObject* copy = PoolTemplates::Instantiate(template_, &transform());
    if (copy == nullptr) throw std::logic_error("The Object you want to instantiate is null.");
    return *copy;
}
