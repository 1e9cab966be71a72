#pragma once
// A mode button of the map page as a scene object: the touch target and
// gamepad focus item over the page's MissionModeHandler of its mode, which
// decides the status and keeps the look as values. Each frame it shows those
// values on its renderers (background, status icon and its fades, the
// sixth-tier cover, the progress under it), pulses the selection glow, plays the click animation
// and switches the underlying menu button's collider. Nothing is allocated
// per frame; the renderers change only when the look does.
//
// Names called by delayed calls: "TryFadeOutAgain".

#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/ref.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/menus/mission_mode_handler.h"
#include "game/mission/mission_modes.h"
#include "game/player/input/i_flow_item.h"
#include "game/ui/sprite_data.h"
#include "game/ui/widgets/abstract_button.h"

class AnimationHelper;
class BarMaskNew;
class GUIElementMenuBtn;
class StringLabel;

class MissionModeButton final : public AbstractButton, public AuthoredFlowItem {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // touch
    void OnClick(engine::Vector2 position) override;
    void OnTouchDrag(engine::Vector2 /*position*/) override {}
    void OnRelease(engine::Vector2 /*position*/) override {}
    [[nodiscard]] static bool CanClick() noexcept;

public:  // gamepad focus
    void Select() override {}
    void Deselect() override {}
    bool Accept() override;
    [[nodiscard]] bool IsInteractable() override;
    [[nodiscard]] engine::Vector2 GetFlowPos() override;
    void Drag(engine::Vector3 /*direction*/) override {}
    [[nodiscard]] std::string ToString() const override;

public:  // the button's page state
    [[nodiscard]] MissionModeHandler& handler() const;
    void TryFadeOutAgain();

public:  // set up with the scene object
    MissionModes mode = MissionModes::Mission;
    engine::Ref<engine::SpriteRenderer> selectLight;
    engine::Ref<engine::SpriteRenderer> modeLock;
    engine::Ref<engine::SpriteRenderer> modeBG;
    engine::Ref<AnimationHelper> lockAnimHelper;
    SpriteData lockData;
    SpriteData completedData;
    SpriteData dailyLockData;  // the daily hunt's own lock
    engine::Ref<engine::GameObject> comingSoon;
    std::shared_ptr<engine::Sprite> missionModeBGSprite;  // completed
    std::shared_ptr<engine::Sprite> thisModeNormalBG;
    std::shared_ptr<engine::Sprite> tutorialLockedSprite;
    engine::Color lightColor = engine::Color::white();
    engine::Ref<engine::ParticleSystem> particles;
    std::string modeTextId;
    engine::Ref<StringLabel> modeNameLabel;
    engine::Ref<StringLabel> modeProgressText;  // done / total, or the daily hunt's day
    engine::Ref<BarMaskNew> progressBarMask;
    engine::Ref<engine::Animation> btnAnim;
    engine::Ref<GUIElementMenuBtn> modeBtn;
    engine::Vector3 selectionOffset{};

    static constexpr float kRetrySeconds = 0.1f;
    static constexpr const char* kClickClip = "ButtonClick";

private:
    void ShowName();
    void ApplyLook();
    void PlayNewFades();
    void Glow();
    void SwitchMenuButton();
    void ShowProgress();

    // What the renderers show now, so they change only with the look.
    struct Shown {
        MissionModeHandler::Icon icon = MissionModeHandler::Icon::None;
        bool iconEnabled = false;
        MissionModeHandler::Background background = MissionModeHandler::Background::Normal;
        float backgroundScale = 1;
        bool comingSoon = false;
        bool buttonOn = true;
        bool selected = false;
        int fades = 0;
        int clicks = 0;
    };
    Shown shown;
    std::string shownProgress;
    float shownFill = -1;  // none shown yet
    bool lookApplied = false;
    bool retryScheduled = false;
};
