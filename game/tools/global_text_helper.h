#pragma once
// A debug text on screen that any code can write to through the instance.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class GlobalTextHelper final : public engine::Component {
public:
    // Publishes itself as the instance; the latest one made wins.
    void OnConstruct() override;

    static void ResetForTesting() noexcept { instance.Reset(); }

    static inline engine::Ref<GlobalTextHelper> instance;
    engine::Ref<engine::Text> debugText;
};
