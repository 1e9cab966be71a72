/*
 * Shows a gun's status as a dot's sprite and its selection as the dot's alpha. Sprites come from
 * the current gun page, and without a page or a dot the picture is skipped while the status is
 * still recorded. The locked picture depends on the selection at the time of SetStatus, and
 * SetSelectStatus changes only the alpha, so the selection has to be set first.
 */
#include "game/ui/widgets/paginator_element.h"

#include "engine/core/time.h"
#include "game/core/routine_manager.h"
#include "game/menus/gun_selection_controller.h"

namespace {
constexpr float kFadeSeconds = 0.5f;

const GunPaginatorHelper* Pictures() {
    const GunSelectionController* page = GunSelectionController::instance.Get();
    return page != nullptr ? page->gunPaginatorHelper.Get() : nullptr;
}
}  // namespace

void PaginatorElement::SetStatus(Status value) {
    const GunPaginatorHelper* pictures = Pictures();
    auto* dot = sprite.Get();
    if (pictures != nullptr && dot != nullptr) {
        if (value == Status::Locked) {
            dot->SetSprite(_selectionStatus == SelectStatus::Selected
                               ? pictures->paginatorLockedSelectedSprite
                               : pictures->paginatorLockedUnselectedSprite);
        } else if (value == Status::Normal || _status != Status::Locked) {
            dot->SetSprite(pictures->paginatorSelectedSprite);
        }
    }
    if (_status != Status::Locked) _status = value;
}

void PaginatorElement::SetSelectStatus(SelectStatus value) {
    if (value == SelectStatus::Selected) {
        if (_selectionStatus == SelectStatus::Unselected) {
            RoutineManager::LaunchRoutine(Select());
        } else {
            // The selection is unchanged, so there is nothing to fade from.
            SetAlphaNow(kSelectedAlpha);
        }
    } else if (value == SelectStatus::Unselected) {
        if (_selectionStatus == SelectStatus::Selected) {
            RoutineManager::LaunchRoutine(Deselect());
        } else {
            SetAlphaNow(kUnselectedAlpha);
        }
    }
    // Stored last, because the branches above compare the new value with the previous selection.
    _selectionStatus = value;
}

engine::Routine PaginatorElement::FadeTo(float alpha) const {
    // Fade is static and takes its own copy of the reference, so the running routine does not
    // depend on this element staying alive.
    return Fade(sprite, alpha);
}

// Red, green and blue keep the colour the dot had when the fade began.
engine::Routine PaginatorElement::Fade(engine::Ref<engine::SpriteRenderer> dot, float target) {
    if (!dot) co_return;
    const engine::Color start = dot->color;
    for (float t = 0; t < 1; t += engine::Time::deltaTime() / kFadeSeconds) {
        if (!dot) co_return;
        // Fading from 0.65 to 1, the alpha at t = 0.5 is 0.825.
        dot->color = {start.r, start.g, start.b, start.a + (target - start.a) * t};
        co_await engine::NextFrame{};
    }
    // The loop stops before applying t = 1, so the exact target is written here.
    if (dot) dot->color = {start.r, start.g, start.b, target};
}

void PaginatorElement::SetAlphaNow(float alpha) const {
    // This also resets the tint to white, whereas Fade keeps the dot's colour.
    if (auto* dot = sprite.Get()) dot->color = {1, 1, 1, alpha};
}
