#pragma once
// The small in-game pause: its holder and bar, placed when the pause opens.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class IngamePause final : public engine::Component {
public:
    void Enable() {
        if (engine::GameObject* h = holder.Get()) {
            h->SetActive(true);
            h->transform().SetLocalPosition({0, 0, 0});
        }
        if (engine::GameObject* b = bar.Get()) {
            b->SetActive(true);
            b->transform().SetLocalPosition({0, -1, 0});
        }
    }

    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::GameObject> bar;
};
