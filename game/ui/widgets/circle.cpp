/*
 * Starts two tweens on its object at construction, a growth and a delayed fade, and lets the end
 * of the fade destroy the object. The fade names its callback by string, so the table entry must
 * match it.
 */
#include "game/ui/widgets/circle.h"

#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

void Circle::OnConstruct() {
    engine::Tween::ScaleTo(gameObject(),
                           {{"scale", engine::Vector3{3, 3, 3}}, {"time", 2.0f}, {"easetype", "linear"}});
    // The fade ends at 0.7 + 0.8 = 1.5 s, three quarters of the way through the growth, which is
    // therefore never completed.
    Fade(0.7f, 0.8f);
}

void Circle::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("DestroyCircle", &Circle::DestroyCircle);
}

void Circle::Fade(float delay, float time) {
    engine::Tween::FadeTo(
        gameObject(), {{"alpha", 0.0f}, {"time", time}, {"delay", delay}, {"oncomplete", "DestroyCircle"}});
}

void Circle::DestroyCircle() {
    engine::Destroy(gameObject());
}
