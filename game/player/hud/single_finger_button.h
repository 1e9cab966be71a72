#pragma once
// A button held by one finger at a time: a second finger neither presses nor
// frees it. With `anyKeyInvoke`, any key of a known gamepad presses it too.

#include "engine/core/scene_event_list.h"
#include "game/ui/widgets/abstract_button.h"

class SingleFingerButton final : public AbstractButton {
public:
    void FrameUpdate() override;
    void OnClick(engine::Vector2 /*touchPos*/) override {}
    void OnTouchDrag(engine::Vector2 /*pos*/) override {}
    void OnRelease(engine::Vector2 /*touchPos*/) override {}
    void Clicked(engine::Vector2 touchPos, int fingerId) override;
    void Released(engine::Vector2 touchPos, int fingerId) override;

    engine::SceneEventList onClick;
    int lastfingerId = -1;
    bool anyKeyInvoke = false;
};
