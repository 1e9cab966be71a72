/*
 * Drops the finger id and lets the subclass's OnClick or OnRelease do the work.
 */
#include "game/ui/widgets/abstract_button.h"

void AbstractButton::Clicked(engine::Vector2 position, int /*fingerId*/) {
    OnClick(position);
}

void AbstractButton::Released(engine::Vector2 position, int /*fingerId*/) {
    OnRelease(position);
}
