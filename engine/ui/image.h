#pragma once
// A canvas image: a sprite tinted by the colour. Recorded, not drawn; it is
// hit by pointers over its whole rectangle, whatever the sprite's alpha.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image final : public Graphic {
public:  // set-up
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Kept in [0, 1].
    [[nodiscard]] float fillAmount() const noexcept { return fill; }
    void SetFillAmount(float value) noexcept;

private:
    float fill = 1.0f;
};

}  // namespace engine
