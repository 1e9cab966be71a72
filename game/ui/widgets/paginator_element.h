#pragma once
// One indicator dot of the gun page: a sprite whose picture shows the gun's
// status and whose opacity shows the selection, faded over 0.5 s when the
// selection changes. A dot once locked stays locked.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/menus/gun_paginator_helper.h"

class PaginatorElement {
public:
    using Status = GunPaginatorHelper::PaginatorStatus;
    using SelectStatus = GunPaginatorHelper::PaginatorSelectStatus;

public:  // properties
    [[nodiscard]] Status status() const noexcept { return _status; }
    void SetStatus(Status value);
    void SetSelectStatus(SelectStatus value);

public:  // routines; they end quietly once the dot is gone
    [[nodiscard]] engine::Routine Select() const { return FadeTo(kSelectedAlpha); }
    [[nodiscard]] engine::Routine Deselect() const { return FadeTo(kUnselectedAlpha); }

public:  // the dot
    engine::Ref<engine::SpriteRenderer> sprite;

private:
    static constexpr float kSelectedAlpha = 1;
    static constexpr float kUnselectedAlpha = 0.65f;

    [[nodiscard]] engine::Routine FadeTo(float alpha) const;
    static engine::Routine Fade(engine::Ref<engine::SpriteRenderer> dot, float target);
    void SetAlphaNow(float alpha) const;

    Status _status = Status::Equipped;
    SelectStatus _selectionStatus = SelectStatus::Unselected;
};
