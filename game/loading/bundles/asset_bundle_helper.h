#pragma once
// Printing and object-making helpers of the bundle module.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"
#include "game/core/global_helper.h"

namespace Vexmo::AssetBundles {

class AssetBundleHelper final {
public:  // printing
    // "[a, b]"; vertical: "[\n\ta,\n\tb\n]"; "[]" for none.
    [[nodiscard]] static std::string ToPrintableString(const std::vector<std::string>& list, bool vertical);
    // The array form: "{a, b}" (vertical likewise), but "[]" for none.
    [[nodiscard]] static std::string ToPrintableArray(const std::vector<std::string>& array, bool vertical);

public:  // making scene objects
    // A new object named after T's full type name, under the anchor when given.
    template <class T>
    static T& SpawnScriptInstance(engine::Transform* anchor);
    // A root copy of the resource at the world position; none when missing.
    template <class T>
    static T* Spawn(std::string_view path, float x, float y, float z) {
        return GlobalHelper::Spawn<T>(path, engine::Vector3{x, y, z});
    }

    AssetBundleHelper() = delete;

private:
    [[nodiscard]] static std::string Join(const std::vector<std::string>& items, bool vertical, char open,
                                          char close);
};

template <class T>
T& AssetBundleHelper::SpawnScriptInstance(engine::Transform* anchor) {
    engine::GameObject& made = engine::GameObject::Create(engine::FullTypeNameOf<T>());
    if (anchor != nullptr) made.transform().SetParent(anchor);
    return made.AddComponent<T>();
}

}  // namespace Vexmo::AssetBundles
