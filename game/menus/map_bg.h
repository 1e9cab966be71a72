#pragma once
// The Map page's background: one picture per map group, faded in and out
// as the page machine slides the Map page, cross-faded when the page moves
// to the next or previous map, and drifted slowly left and right while the
// Map page is active. The drift limit is measured once per run from a
// marker in the scene (AnimMaxPosSetter) and kept across menu reloads.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/ui/widgets/animation_helper.h"

class MapBG final : public engine::Component {
public:                           // engine callbacks
    void OnConstruct() override;  // the 4:3 rescale
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;  // the drift

public:  // fades; delays in scaled seconds, none when not above 0
    [[nodiscard]] engine::Routine FadeInCurrentMap(float delay);
    [[nodiscard]] engine::Routine FadeOutCurrentMap(float delay);
    // Holds the UI animation counter until the new picture's clip has ended
    // and 0.1 s more. A higher index is drawn over a lower one.
    [[nodiscard]] engine::Routine FadeBeetweenNext(int fromNo, int toNo, float delay);
    [[nodiscard]] engine::Routine FadeBeetweenPrev(int fromNo, int toNo, float delay);

public:  // drift
    void SetMaxPos(float xpos);
    void SetTextureHeight();
    void PageChanged();
    [[nodiscard]] int currentActiveMap() const;

public:                                              // scene references and settings
    std::vector<engine::Ref<AnimationHelper>> maps;  // clips "FadeInAlpha", "FadeOutAlpha"
    std::vector<engine::Ref<engine::SpriteRenderer>> mapsSprites;
    float moveSpeed = 0.1f;  // local units per second

public:  // state
    bool rising = true;
    float xPos = 0;
    bool animationEnabled = false;
    bool screenHeightSet = false;
    static inline float maxPos = 1;
    static inline bool maxPosSet = false;

    static void ResetForTesting() noexcept {
        maxPos = 1;
        maxPosSet = false;
    }

private:
    [[nodiscard]] engine::SpriteRenderer* Picture(int index) const;
    [[nodiscard]] AnimationHelper* Fader(int index) const;
};

// The marker that gives the drift its limit: its parent's local x, taken the
// first time the marker is seen. "Seen" is the engine's visibility report: a
// renderer on the marker that a camera of the scene draws. The marker then
// switches itself off.
class AnimMaxPosSetter final : public engine::Component {
public:
    void OnShown() override;
    engine::Ref<MapBG> mapBG;
};
