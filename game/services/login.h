#pragma once
// The first-sessions games-service prompt. Each creation counts a session
// ("SessionGameQuorrel") and decides whether the prompt is wanted: in
// sessions 1, 2 and every even one from 4, online, while the player has
// neither switched it off ("dontAskMe1") nor tapped sign-in in an earlier
// prompt ("PlayGameServicesLogin"). `isPopup` slides the prompt in, waits
// for an answer, slides it out and destroys it, then signs in or falls back
// to the saved state. Nothing in the game starts `isPopup`: only a scene
// that places the prompt does.

#include <functional>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class Login final : public engine::Component {
public:
    static constexpr std::string_view kSessionKey = "SessionGameQuorrel";
    static constexpr std::string_view kDontAskKey = "dontAskMe1";
    static constexpr std::string_view kSelectPrefsVersionKey = "selectPrefsVersion";
    static constexpr std::string_view kPlayGameServicesLoginKey = "PlayGameServicesLogin";
    static constexpr float kCheckSeconds = 0.5f;     // how often the open prompt looks for an answer
    static constexpr float kSlideOutSeconds = 1.0f;  // the slide-out's time before the prompt goes

public:  // engine callbacks
    // Counts the session, decides the prompt, stores the count and flushes.
    void OnConstruct() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the prompt
    [[nodiscard]] engine::Routine isPopup();
    void ClickLogin();
    void ClickNoLogin();
    // Whether session `session` may show the prompt at all.
    [[nodiscard]] static bool IsPromptSession(int session) noexcept;

public:  // state, read from the stored settings at creation
    int Session = 0;
    bool popupLogin = false;  // the prompt is wanted, or still open
    bool popupCloud = false;
    bool dontAskMe = false;
    bool selectPrefsVersion = false;
    bool PlayGameServicesLogin = false;  // the player has not yet chosen to sign in
    bool loginAction = false;            // the player tapped sign-in in this prompt

public:  // set up with the scene object
    engine::Ref<engine::GameObject> loginPopupObject;
    engine::Ref<engine::Animation> anim;

public:  // the connectivity check; empty asks the device (a test scripts it)
    static inline std::function<bool()> isConnected;

    static void ResetForTesting() noexcept { isConnected = nullptr; }

private:
    [[nodiscard]] static bool IsOnline();
    void DestroyPrompt();
    // What follows the prompt: a sign-in chosen earlier, or the saved state.
    void AfterPrompt() const;
};
