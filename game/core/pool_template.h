#pragma once
// What a pool copies, and what the mission set-up hands the loading screens
// as the target's model: a template loaded by path (an enemy out of its
// bundle) or a scene object kept as the model of its copies. A destroyed
// scene object counts as none.

#include <variant>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

using PoolTemplate = std::variant<std::monostate, const engine::Template*, engine::Ref<engine::GameObject>>;

namespace PoolTemplates {

[[nodiscard]] bool HasTemplate(const PoolTemplate& source) noexcept;
// A new, active copy under `parent` (at the scene's root without one); none
// when the source is none.
engine::GameObject* Instantiate(const PoolTemplate& source, engine::Transform* parent = nullptr);

}  // namespace PoolTemplates
