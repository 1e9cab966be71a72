#pragma once
// Hands one rendered frame of its camera to whoever asked for it (the menu's
// background blur): while listeners wait, the next image post-process calls
// them with the frame and switches the component off again.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/render_texture.h"
#include "game/core/event_delegate.h"

class BlendRenderCam final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override { instance = this; }
    void OnRemoved() override;
    // Copies the image unchanged, then serves the waiting listeners once.
    void PostProcessImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

public:
    static inline engine::Ref<BlendRenderCam> instance;
    // Listeners add and remove themselves; they are called with the frame.
    static inline EventExtensions::EventDelegate<engine::RenderTexture&> onPostRender;
    static void ResetForTesting() noexcept;
};
