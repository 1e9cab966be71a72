/*
 * Stores the fill amount, clamped: 1.4 becomes 1 and -0.2 becomes 0.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace engine {

void Image::SetFillAmount(float value) noexcept {
    fill = Mathf::Clamp01(value);
}

}  // namespace engine
