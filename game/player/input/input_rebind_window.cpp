/*
 * Lets the player rebind gamepad controls: a row's button starts a detection, the frame update
 * polls the input until a choice or the deadline ends it, and the labels are rebuilt from Options.
 * Key and axis detections share the deadline, the overlay and the FlowManager suppression, while a
 * static flag for each tells which one runs. A new binding is written to Options first, then the
 * detection ends, the labels refresh, the change event fires and Options saves. A cancel only ends
 * the detection. Show and Close form a pair, because Close puts back the back action and popup
 * that Show set aside.
 */
#include "game/player/input/input_rebind_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/core/time.h"
#include "engine/sdk/dorvik_input.h"
#include "game/core/static_reset.h"
#include "game/menus/main_menu_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/multi_pad_controller.h"
#include "game/player/options.h"
#include "game/ui/popup_helper.h"

namespace {

const StaticReset kReset{"InputRebindWindow", &InputRebindWindow::ResetForTesting};

constexpr const char* kPressAnyKey = "Press any key...";
constexpr const char* kReleaseSticks = "Release all joysticks and triggers\nand press any key....";

// Indexed by the numeric value of InputAxis, so the order must follow that enum: value 0 shows
// "1st axis" and value 14 shows "15th axis".
constexpr std::array<std::string_view, kInputAxisCount> kAxisLabels{
    "1st axis", "2nd axis",  "3rd axis",  "4th axis",  "5th axis",  "6th axis",  "7th axis", "8th axis",
    "9th axis", "10th axis", "11th axis", "12th axis", "13th axis", "14th axis", "15th axis"};

// Key codes are told apart by the text of their names, so KeyValid and GetPressedKeys depend on
// KeyCodeName keeping the words "Mouse" and "Joystick".
[[nodiscard]] bool NameHas(engine::KeyCode code, std::string_view part) {
    return engine::Contains(engine::KeyCodeName(code), part);
}

[[nodiscard]] float GameNow() {
    return static_cast<float>(engine::Time::time());
}

void Show(const engine::Ref<StringLabel>& label, std::string_view text) {
    if (auto* shown = label.Get()) shown->UpdateText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}

}  // namespace

// --- engine callbacks ---

void InputRebindWindow::OnActivated() {
    isEnabled = true;
    Refresh();
}

void InputRebindWindow::OnDeactivated() {
    isEnabled = false;
}

void InputRebindWindow::FrameUpdate() {
    // The deadline is tested before the input, so a key pressed in the frame that finds it passed
    // is ignored: the cancel has already cleared the flag tested below. A detection started at 12
    // s still runs at 17 s and ends in the first frame after that.
    const bool timedOut = GameNow() > TimeDelay;
    if (timedOut && isDetectingKey) {
        CancelDetect();
    } else if (timedOut && isDetectingAxis) {
        CancelAxisDetect();
    }
    if (isDetectingKey && engine::DorvikInput::anyKeyDown()) {
        DetectKey();
    } else if (isDetectingAxis) {
        DetectAxis();
    }
}

namespace {
constexpr std::string_view kLogTag = "[InputRebindWindow] ";
}  // namespace

// Each row ties a method name to the method itself and to the label that shows its binding.
// DeclareMethods registers the rows from here, so a name changed here must also change wherever a
// button calls it.
const std::array<InputRebindWindow::RebindRow, 13> InputRebindWindow::kRebindRows{{
    {"RebindShootJoyKey", &InputRebindWindow::RebindShootJoyKey, &InputRebindWindow::shootJoy},
    {"RebindZoomJoyKey", &InputRebindWindow::RebindZoomJoyKey, &InputRebindWindow::zoomJoy},
    {"RebindInfravisionJoyKey", &InputRebindWindow::RebindInfravisionJoyKey,
     &InputRebindWindow::infravisionJoy},
    {"RebindPauseJoyKey", &InputRebindWindow::RebindPauseJoyKey, &InputRebindWindow::pauseJoy},
    {"RebindCrystalJoyKey", &InputRebindWindow::RebindCrystalJoyKey, &InputRebindWindow::crystalJoy},
    {"RebindGrenadeJoyKey", &InputRebindWindow::RebindGrenadeJoyKey, &InputRebindWindow::grenadeJoy},
    {"RebindRechargerJoyKey", &InputRebindWindow::RebindRechargerJoyKey, &InputRebindWindow::rechargerJoy},
    {"RebindAcceptJoyKey", &InputRebindWindow::RebindAcceptJoyKey, &InputRebindWindow::acceptJoy},
    {"RebindCancelJoyKey", &InputRebindWindow::RebindCancelJoyKey, &InputRebindWindow::cancelJoy},
    {"RebindZoom", &InputRebindWindow::RebindZoom, &InputRebindWindow::zoom},
    {"RebindAimAxisX", &InputRebindWindow::RebindAimAxisX, &InputRebindWindow::aimAxisX},
    {"RebindAimAxisY", &InputRebindWindow::RebindAimAxisY, &InputRebindWindow::aimAxisY},
    {"RebindStrafe", &InputRebindWindow::RebindStrafe, &InputRebindWindow::strafe},
}};

// The window's own buttons and the menu's button that shows it call these by name.
void InputRebindWindow::DeclareMethods(engine::MethodTable& table) const {
    // ShowInvalidButton passes this same text to Invoke, so the two strings must stay equal.
    table.Add("HideInvalidButton", &InputRebindWindow::HideInvalidButton);
    table.Add("Show", &InputRebindWindow::Show);
    table.Add("Close", &InputRebindWindow::Close);
    table.Add("ResetToDefault", &InputRebindWindow::ResetToDefault);
    table.Add("DetectDevices", &InputRebindWindow::DetectDevices);
    for (const RebindRow& row : kRebindRows) table.Add(row.method, row.call);
}

// --- window ---

void InputRebindWindow::Show() {
    // The previous back action is kept while the window is open, and back closes the window
    // instead. A second Show without a Close between them would store this window's own Close as
    // the action to restore.
    tempBackAction = std::exchange(MainMenuController::backButtonAction, [this] { Close(); });
    if (auto* popups = PopupHelper::Instance()) popupTemp = std::exchange(popups->activePopup, {});
    gameObject().SetActive(true);
    Refresh();
    engine::Log(std::string(kLogTag) + "shown");
}

void InputRebindWindow::Close() {
    // The exchange also empties tempBackAction, so the window does not hold on to the menu's
    // callback after it has handed it back.
    MainMenuController::backButtonAction = std::exchange(tempBackAction, nullptr);
    gameObject().SetActive(false);
    if (auto* popups = PopupHelper::Instance()) popups->activePopup = std::exchange(popupTemp, {});
    engine::Log(std::string(kLogTag) + "closed");
}

void InputRebindWindow::Refresh() {
    const std::array<std::pair<const engine::Ref<StringLabel>*, GameInputKey>, 9> keyLabels{{
        {&shootJoy, GameInputKey::Shoot},
        {&zoomJoy, GameInputKey::Zoom},
        {&infravisionJoy, GameInputKey::LifeDetection},
        {&pauseJoy, GameInputKey::Pause},
        {&crystalJoy, GameInputKey::ItemCrystal},
        {&grenadeJoy, GameInputKey::ItemGrenade},
        {&rechargerJoy, GameInputKey::ItemRecharger},
        {&acceptJoy, GameInputKey::Accept},
        {&cancelJoy, GameInputKey::Back},
    }};
    // The leading :: picks the helper at the top of the file; a plain Show would find the member
    // function that opens the window.
    for (const auto& [label, key] : keyLabels) ::Show(*label, GetJoyKeyName(Options::GetKeyJoystick(key)));
    const InputConfiguration& configuration = Options::inputKeys.configuration;
    ::Show(zoom, GetAxisName(configuration.zoomJoystickAxis));
    ::Show(aimAxisX, GetAxisName(configuration.gunAimXAxis));
    ::Show(aimAxisY, GetAxisName(configuration.gunAimYAxis));
    ::Show(strafe, GetAxisName(configuration.moveJoystickAxis));
}

void InputRebindWindow::ResetToDefault() {
    // The controller loads its default into Options first; Refresh reads Options, so the other
    // order would leave the old bindings on the labels.
    MultiPadController::ResetToDefault();
    Refresh();
}

void InputRebindWindow::DetectDevices() {
    MultiPadController::DetectDevices();
    Refresh();
}

// --- detection ---

void InputRebindWindow::StartKeyDetect(bool keyboard, GameInputKey gameKey) {
    detectDelaySeconds = 5;
    TimeDelay = GameNow() + detectDelaySeconds;
    isDetectingKey = true;
    SetActive(pressingKeyOverlay, true);
    waitingForKeyboard = keyboard;
    waitingForGameKey = gameKey;
    SetInfoText(kPressAnyKey);
    FlowManager::SuppressedByRebind = true;
}

void InputRebindWindow::StartAxisDetect(GameInputAxis gameAxis) {
    engine::DorvikInput::ResetInputAxes();
    // The rest values are taken in the first frame of the detection, once the
    // input layer has sampled the axes again after the reset.
    inputAxesData.clear();
    // Together with the cleared list this delays the sampling. Started in frame 100, the rest
    // values are read in frame 101 at the earliest and first compared in the frame update after
    // that.
    axisDetectStartFrame = engine::Time::frameCount();
    detectDelaySeconds = 5;
    waitForAnyKey = true;
    TimeDelay = GameNow() + detectDelaySeconds;
    isDetectingAxis = true;
    SetInfoText(kReleaseSticks);
    SetActive(pressingKeyOverlay, true);
    waitingForGameAxis = gameAxis;
    FlowManager::SuppressedByRebind = true;
}

// Matches the action's keyboard key as well as its gamepad button, whichever of the two is being
// rebound.
bool InputRebindWindow::IsSameKey(engine::KeyCode code) const {
    return code == Options::GetKeyKeyboard(waitingForGameKey) ||
           code == Options::GetKeyJoystick(waitingForGameKey);
}

bool InputRebindWindow::KeyValid(engine::KeyCode code) const {
    if (NameHas(code, "Mouse")) return false;
    // Accepts a code only if it belongs to the awaited device. For a gamepad detection
    // waitingForKeyboard is false, so a name with "Joystick" gives false != true and passes, while
    // a keyboard key gives false != false and fails.
    return waitingForKeyboard != NameHas(code, "Joystick");
}

void InputRebindWindow::SetCurrentKey(engine::KeyCode code) {
    if (waitingForKeyboard) {
        Options::SetKeyKeyboard(waitingForGameKey, code);
    } else {
        Options::SetKeyJoystick(waitingForGameKey, code);
    }
    engine::Log(std::string(kLogTag) + std::string(GameInputKeyName(waitingForGameKey)) + " bound to " +
                engine::KeyCodeName(code));
    FinishDetect();
}

bool InputRebindWindow::IsSameAxis(InputAxis axis) const {
    return Options::inputKeys.configuration.GetInputAxis(waitingForGameAxis) == axis;
}

void InputRebindWindow::SetCurrentAxis(InputAxis axis) {
    Options::SetAxis(waitingForGameAxis, axis);
    FinishAxisDetect();
}

// The detection ends before the event fires, so listeners already find the flag cleared and the
// suppression lifted, and they read the new binding from Options.
void InputRebindWindow::FinishDetect() {
    EndDetection(isDetectingKey);
    Refresh();
    onConfigurationChanged.Fire();
    Options::Save();
}

void InputRebindWindow::FinishAxisDetect() {
    EndDetection(isDetectingAxis);
    Refresh();
    onConfigurationChanged.Fire();
    Options::Save();
}

// Leaves the bindings as they were, so there is no refresh, event or save.
void InputRebindWindow::CancelDetect() {
    EndDetection(isDetectingKey);
}

void InputRebindWindow::CancelAxisDetect() {
    EndDetection(isDetectingAxis);
}

void InputRebindWindow::ShowInvalidButton() {
    if (!invalidButton) return;
    SetActive(invalidButton, true);
    // Restarts the hide timer on each wrong press. With presses at 0 s and 0.8 s the marker goes
    // at 1.8 s; without the cancel, the first timer would hide it at 1 s.
    CancelInvoke("HideInvalidButton");
    Invoke("HideInvalidButton", kInvalidMarkerSeconds);
}

void InputRebindWindow::HideInvalidButton() {
    SetActive(invalidButton, false);
}

// --- texts and input reads ---

std::string InputRebindWindow::GetJoyKeyName(engine::KeyCode code) {
    std::string name = engine::KeyCodeName(code);
    name = engine::Replace(name, "Joystick", "Joy");
    return engine::Replace(name, "Button", "B");
}

std::string InputRebindWindow::GetAxisName(InputAxis axis) {
    // A negative value turns into a huge unsigned index, so the one bound check below covers both
    // ends and gives an empty text for either.
    const auto index = static_cast<std::size_t>(axis);
    return index < kAxisLabels.size() ? std::string(kAxisLabels[index]) : std::string();
}

std::vector<engine::KeyCode> InputRebindWindow::GetPressedKeys() {
    std::vector<engine::KeyCode> pressed;
    for (engine::KeyCode code : engine::AllKeyCodes()) {
        if (NameHas(code, "Joystick") && engine::DorvikInput::GetKey(static_cast<int>(code)))
            pressed.push_back(code);
    }
    return pressed;
}

void InputRebindWindow::GetAxisData() {
    inputAxesData.clear();
    for (int i = 0; i < kInputAxisCount; ++i) {
        const auto axis = static_cast<InputAxis>(i);
        inputAxesData.push_back({axis, engine::DorvikInput::GetAxisRaw(InputAxisName(axis))});
    }
}

std::vector<InputAxis> InputRebindWindow::GetAxisMove() const {
    std::vector<InputAxis> moved;
    for (const AxisData& rest : inputAxesData) {
        if (HasMoved(rest)) moved.push_back(rest.axis);
    }
    return moved;
}

// Clears only the static state; fields of a window object, such as its deadline and rest values,
// stay as they are.
void InputRebindWindow::ResetForTesting() {
    isEnabled = false;
    isDetectingKey = false;
    isDetectingAxis = false;
    onConfigurationChanged.Clear();
}

// --- private ---

void InputRebindWindow::DetectKey() {
    for (engine::KeyCode code : engine::AllKeyCodes()) {
        if (!engine::DorvikInput::GetKeyDown(static_cast<int>(code))) continue;
        // Tested before KeyValid, so pressing a key the action already has ends the detection
        // quietly, even a keyboard key during a gamepad detection. A press that fails KeyValid
        // only shows the marker, and the detection goes on with its old deadline.
        if (IsSameKey(code)) {
            CancelDetect();
        } else if (KeyValid(code)) {
            SetCurrentKey(code);
        } else {
            ShowInvalidButton();
        }
        // Only the first key found down in a frame is handled, in the order of AllKeyCodes.
        return;
    }
}

void InputRebindWindow::DetectAxis() {
    // An empty list means the rest values are not taken yet. The frame that takes them compares
    // nothing, since each axis would equal its own rest.
    if (inputAxesData.empty()) {
        if (engine::Time::frameCount() > axisDetectStartFrame) GetAxisData();
        return;
    }
    // An axis that rests away from 0 (many triggers rest at -1 or 1) counts
    // only once it moves clearly away from where it rested.
    for (const AxisData& rest : inputAxesData) {
        if (!HasMoved(rest)) continue;
        if (IsSameAxis(rest.axis)) {
            CancelAxisDetect();
        } else {
            SetCurrentAxis(rest.axis);
        }
        // One detection binds one axis: if two moved in the same frame, the lower-numbered one
        // wins, as GetAxisData fills the list in that order.
        return;
    }
}

bool InputRebindWindow::HasMoved(const AxisData& rest) {
    const float now = engine::DorvikInput::GetAxisRaw(InputAxisName(rest.axis));
    // The distance counts in both directions and must exceed 0.5. A trigger resting at -1 is not
    // chosen at -0.6 (0.4 away) but is at -0.4 (0.6 away).
    return std::fabs(now - rest.defaultValue) > kAxisMoveThreshold;
}

// Takes the flag by reference so that key and axis detections share one way out, and the overlay
// and the suppression end together with the flag.
void InputRebindWindow::EndDetection(bool& flag) {
    flag = false;
    SetActive(pressingKeyOverlay, false);
    FlowManager::SuppressedByRebind = false;
}

void InputRebindWindow::SetInfoText(const char* text) {
    if (auto* info = infoText.Get()) info->text = text;
}
