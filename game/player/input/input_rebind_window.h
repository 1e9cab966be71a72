#pragma once
// The window in which the player chooses, on the gamepad, the button of each
// game action and the stick axis of each game axis. A row's button starts a
// detection that waits up to 5 s for the next gamepad button or a clearly
// moved axis, checks it, binds it (swapping with the action or axis that held
// it), saves, and tells the input readers to reload their axis names.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/render/text_mesh.h"
#include "game/core/event_delegate.h"
#include "game/data/string_label.h"
#include "game/player/input/game_input_key.h"

class InputRebindWindow final : public engine::Component {
public:
    struct AxisData {
        InputAxis axis = InputAxis::Axis1;
        float defaultValue = 0;  // raw value at rest
    };
    // How far an axis must move away from its rest to count as chosen.
    static constexpr float kAxisMoveThreshold = 0.5f;
    static constexpr float kInvalidMarkerSeconds = 1;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void FrameUpdate() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // window
    void Show();
    void Close();
    void Refresh();

public:  // the rows' buttons
    void RebindShootJoyKey() { StartKeyDetect(false, GameInputKey::Shoot); }
    void RebindZoomJoyKey() { StartKeyDetect(false, GameInputKey::Zoom); }
    void RebindPauseJoyKey() { StartKeyDetect(false, GameInputKey::Pause); }
    void RebindInfravisionJoyKey() { StartKeyDetect(false, GameInputKey::LifeDetection); }
    void RebindAcceptJoyKey() { StartKeyDetect(false, GameInputKey::Accept); }
    void RebindCancelJoyKey() { StartKeyDetect(false, GameInputKey::Back); }
    void RebindCrystalJoyKey() { StartKeyDetect(false, GameInputKey::ItemCrystal); }
    void RebindGrenadeJoyKey() { StartKeyDetect(false, GameInputKey::ItemGrenade); }
    void RebindRechargerJoyKey() { StartKeyDetect(false, GameInputKey::ItemRecharger); }
    void RebindAimAxisX() { StartAxisDetect(GameInputAxis::AimX); }
    void RebindAimAxisY() { StartAxisDetect(GameInputAxis::AimY); }
    void RebindZoom() { StartAxisDetect(GameInputAxis::Zoom); }
    void RebindStrafe() { StartAxisDetect(GameInputAxis::Move); }
    void ResetToDefault();
    void DetectDevices();

    // The rows as a screen lays them out: the method each row's button calls,
    // and the label field that shows its binding.
    struct RebindRow {
        const char* method;
        void (InputRebindWindow::*call)();
        engine::Ref<StringLabel> InputRebindWindow::*label;
    };
    static const std::array<RebindRow, 13> kRebindRows;

public:  // detection
    void StartKeyDetect(bool keyboard, GameInputKey gameKey);
    void StartAxisDetect(GameInputAxis gameAxis);
    [[nodiscard]] bool IsSameKey(engine::KeyCode code) const;
    [[nodiscard]] bool KeyValid(engine::KeyCode code) const;
    void SetCurrentKey(engine::KeyCode code);
    [[nodiscard]] bool IsSameAxis(InputAxis axis) const;
    void SetCurrentAxis(InputAxis axis);
    void FinishDetect();
    void FinishAxisDetect();
    void CancelDetect();
    void CancelAxisDetect();
    void CancelInputAction() { CancelDetect(); }
    void ShowInvalidButton();
    void HideInvalidButton();

public:  // texts and input reads
    [[nodiscard]] static std::string GetJoyKeyName(engine::KeyCode code);
    [[nodiscard]] static std::string GetAxisName(InputAxis axis);
    [[nodiscard]] static std::vector<engine::KeyCode> GetPressedKeys();
    void GetAxisData();
    [[nodiscard]] std::vector<InputAxis> GetAxisMove() const;

    static void ResetForTesting();

public:  // scene links
    engine::Ref<StringLabel> shootJoy, zoomJoy, infravisionJoy, pauseJoy, crystalJoy, grenadeJoy,
        rechargerJoy, acceptJoy, cancelJoy;
    engine::Ref<StringLabel> zoom, aimAxisX, aimAxisY, strafe;
    engine::Ref<StringLabel> connectedController, reloadJoy;  // never written
    engine::Ref<engine::GameObject> pressingKeyOverlay;
    engine::Ref<engine::TextMesh> infoText;
    engine::Ref<engine::GameObject> invalidButton;

public:                   // state
    float TimeDelay = 0;  // game seconds at which the running detection gives up
    float detectDelaySeconds = 5;
    bool waitForAnyKey = false;
    GameInputAxis waitingForGameAxis = GameInputAxis::AimX;
    GameInputKey waitingForGameKey = GameInputKey::None;
    bool waitingForKeyboard = false;
    std::vector<AxisData> inputAxesData;

    static inline bool isEnabled = false;
    static inline bool isDetectingKey = false;
    static inline bool isDetectingAxis = false;
    static inline EventExtensions::EventDelegate<> onConfigurationChanged;

private:
    void DetectKey();
    void DetectAxis();
    [[nodiscard]] static bool HasMoved(const AxisData& rest);
    void EndDetection(bool& flag);
    void SetInfoText(const char* text);

    std::function<void()> tempBackAction;
    engine::Ref<engine::GameObject> popupTemp;
    int axisDetectStartFrame = 0;  // the rest values are sampled in a later frame
};
