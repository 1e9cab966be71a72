#include "game/ui/tutorial/deactivate_button.h"

#include "engine/render/renderer.h"

void DeactivateButton::OnConstruct() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // The renderer's own copy, so buttons sharing the material keep their colour.
    if (auto material = renderer->material()) material->SetFloat("_GrayscaleFactor", 1);
}
