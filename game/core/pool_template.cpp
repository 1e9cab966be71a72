/*
 * Checks and copies a pool's source, whichever of the variant's kinds it holds. Instantiate asks
 * HasTemplate first, so the dereferences after it meet neither a null template nor a destroyed
 * object.
 */
#include "game/core/pool_template.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

namespace PoolTemplates {

bool HasTemplate(const PoolTemplate& source) noexcept {
    if (const auto* made = std::get_if<const engine::Template*>(&source)) return *made != nullptr;
    if (const auto* model = std::get_if<engine::Ref<engine::GameObject>>(&source)) return model->IsAlive();
    return false;
}

engine::GameObject* Instantiate(const PoolTemplate& source, engine::Transform* parent) {
    if (!HasTemplate(source)) return nullptr;
    if (const auto* made = std::get_if<const engine::Template*>(&source)) {
        return parent ? &engine::Instantiate(**made, *parent) : &engine::Instantiate(**made);
    }
    // Only the scene object kind is left at this point, so std::get cannot throw.
    const engine::GameObject& model = *std::get<engine::Ref<engine::GameObject>>(source);
    return parent ? &engine::Instantiate(model, *parent) : &engine::Instantiate(model);
}

}  // namespace PoolTemplates
