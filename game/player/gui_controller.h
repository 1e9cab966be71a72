#pragma once
// The root of the in-game interface: it switches between the HUD and the
// post-game page, keeps the objective and ammunition labels, hides the HUD
// while a QTE runs, plays the stun grenade's white flash on its own clock
// (the Global timeline's scale) and the full-screen blend around boss
// introductions. Popups sit under it during a mission.

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/reset_handler.h"
#include "game/core/time_manager.h"
#include "game/data/lang_change_handler.h"
#include "game/data/string_label.h"

class GameGUIButton;

class GUIController final : public engine::Component, public IReset, public ILangUpdatable, public ITime {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void OnQuit() override { isQuiting = true; }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // mission set-up
    void Init() { instance = this; }
    void ResetToDefault() override;

public:  // the objective line
    // The mission's objective text, then the curtain behind it fitted again.
    static void UpdateObjectiveText();
    void RefreshText() override { UpdateObjectiveText(); }

public:  // switching
    void EnableGameGUI();
    void DisableGameGUI();
    void EnablePostGame();
    void QTEStarted();
    void QTEEnded();

public:  // effects
    void StartStunGrenadeAnim();
    // Fades the blend from opaque to clear over 0.5 s; `onEnded` runs once,
    // on the first frame whose alpha is below 0.6.
    static void BossFadeIn(std::function<void()> onEnded);
    static void QuickFadeOut();
    static void BossInstantBlendOn();

public:                     // the small pause
    void ContinueButton();  // closes it 0.2 s later
    void ContinueButtonClick();

public:  // forwards to the popup manager
    static void ClosePopup(bool fadeOut, std::string_view animationName, bool forceClose);
    static void FadeIn();
    static void FadeOut();

public:  // ITime: the GUI's own clock
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:  // set up with the scene object
    static inline engine::Ref<GUIController> instance;
    engine::Ref<engine::GameObject> gameGUI;
    engine::Ref<engine::Renderer> guiBlend;
    engine::Ref<StringLabel> objectiveText;
    engine::Ref<StringLabel> currentAmmo;
    engine::Ref<engine::GameObject> postGameGUI;
    engine::Ref<engine::GameObject> miniPause;
    engine::Ref<engine::MeshRenderer> flashBG;
    engine::AnimationCurve stunFlashCurve;
    // The boost buttons, locked again for the tutorial when a QTE starts.
    engine::Ref<GameGUIButton> powerRechargerButton;
    engine::Ref<GameGUIButton> crystalBulletButton;
    engine::Ref<GameGUIButton> stunGrenadeButton;
    float timeScale = 1;
    bool isQuiting = false;

    static void ResetForTesting() noexcept { instance.Reset(); }

private:
    engine::Routine StunGrenadeAnim();
    engine::Routine BossFadeInC(std::function<void()> onEnded);
    void SetBlendAlpha(float alpha);
    void SetObjectiveLabelActive(bool active);
};
