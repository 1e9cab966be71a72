#pragma once
// The registry of one scene's tutorial anchors; the scene's controller makes
// its holder the current one, and arrows find their anchors there by name.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/dictionary_string_tutorial_positioner.h"
#include "game/ui/tutorial/tutorial_positioner.h"

class TutorialPositionersHolder final : public engine::Component {
public:  // registration
    void Init();
    void Destroy();

public:  // queries
    // The named anchor of the current holder; none without a holder or anchor.
    [[nodiscard]] static engine::Transform* GetPositionerTr(std::string_view name);

    static void ResetForTesting() noexcept { instance = nullptr; }

public:  // authored
    DictionaryStringTutorialPositioner tutorialPositions;

public:  // class-wide
    static inline engine::Ref<TutorialPositionersHolder> instance;
};
