/*
 * Each press of the button copies the shared data object's template, provided both are set.
 */
#include "game/tools/so_example.h"

#include "engine/math/rect.h"
#include "engine/ui/gui.h"

void SOExampleBehaviour::DrawImmediateGui() {
    if (!engine::GUI::Button(engine::Rect{0, 0, 300, 100}, "INSTANTIATE")) return;
    if (myDataObject && myDataObject->template_ != nullptr)
        (void)engine::Instantiate(*myDataObject->template_);
}
