/*
 * Keeps the active bindings in step with the connected gamepad. Init is the heart of it: it tries
 * the SDK setup until that succeeds, detects the controller type, loads a configuration when the
 * type changed, and schedules itself again. Loading names the controller first, since type and
 * name together form the key under which its bindings are saved. The detection results are static
 * and shared, while the defaults and SDK settings belong to the object, so the static commands go
 * through Instance.
 */
#include "game/player/input/multi_pad_controller.h"

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "game/core/global_helper.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/player/input/is_app_installed.h"
#include "game/player/options.h"

namespace {

constexpr const char* kLogTag = "[MultiPadController] ";
const StaticReset kReset{"MultiPadController", &MultiPadController::ResetForTesting};

[[nodiscard]] std::string FirstJoystickName() {
    const auto names = engine::DorvikInput::GetJoystickNames();
    return names.empty() ? std::string() : names.front();
}

}  // namespace

void MultiPadController::DeclareMethods(engine::MethodTable& table) const {
    table.Add("Init", &MultiPadController::Init);
}

// Can still return null when the template yields no object, so callers test the result.
MultiPadController* MultiPadController::Instance() {
    if (auto* made = instance.Get()) return made;
    if (auto* found = engine::FindObjectOfType<MultiPadController>()) {
        instance = engine::Ref<MultiPadController>(*found);
        return found;
    }
    Create();
    return instance.Get();
}

void MultiPadController::Create() {
    if (instance) return;
    if (auto* made = GlobalHelper::SpawnLocal<MultiPadController>(kTemplate, &PersistentAnchor::Get()))
        instance = engine::Ref<MultiPadController>(*made);
}

void MultiPadController::Init() {
    // Stays false after a setup that stopped early, so each later run tries again until the SDK is
    // ready.
    if (!initialized) SetUpSdk();
    Detect();
    if (configurationChanged) LoadConfiguration();
    FlowManager::initialized = true;
    // Drops the pending run before scheduling the next, so a call through DetectDevices does not
    // start a second chain. With a run due at 10 s and a call at 8 s, the next run comes at 13 s
    // only.
    CancelInvoke("Init");
    Invoke("Init", kDetectSeconds);
}

void MultiPadController::DetectDevices() {
    if (auto* controller = Instance()) controller->Init();
}

void MultiPadController::ResetToDefault() {
    auto* controller = Instance();
    if (controller == nullptr) return;
    // An empty text stands for "nothing saved": LoadConfiguration then takes the default.
    if (PlayerPrefsController::prefsContainer) PlayerData::prefs().SavePadConfiguration(SaveKey(), "");
    // Called directly because Init loads only when the controller type changes, which a reset does
    // not cause.
    controller->LoadConfiguration();
    controller->Init();
}

void MultiPadController::LoadConfiguration() {
    if (controllerType == ControllerType::NotSet) return;
    // Must come before SaveKey, which builds the key from controllerName.
    NameController();
    const InputConfiguration& fallback = DefaultFor(controllerType);
    if (!PlayerPrefsController::prefsContainer) {
        // Options gets its own copy, so later rebinding leaves the template's default intact for
        // the next reset.
        Options::SetConfiguration(fallback.CreateDeepCopy());
        return;
    }
    const std::string saved = PlayerData::prefs().GetPadConfiguration(SaveKey());
    if (saved.empty()) {
        Options::SetConfiguration(fallback.CreateDeepCopy());
        return;
    }
    // A text that does not read back, or whose lists miss the keyboard or the
    // gamepad position, would break every later binding: the default replaces
    // it and is stored in its place.
    const auto read = Options::InputKeys::FromString(saved);
    if (!read || !read->HasBothKeyPositions()) {
        engine::LogError(std::string(kLogTag) + "Unusable pad configuration under " + SaveKey() +
                         ", the default is used: " + saved);
        Options::SetConfiguration(fallback.CreateDeepCopy());
        return;
    }
    Options::SetConfiguration(*read);
}

// Reads the joystick name afresh instead of using controllerName, which serves the save key and
// may hold an older name.
std::string MultiPadController::GetControllerName() {
    switch (controllerType) {
        case ControllerType::DorvikA:
            return "Dorvik Controller (Mode A)";
        case ControllerType::HID:
        case ControllerType::Xbox: {
            std::string name = FirstJoystickName();
            return name.empty() ? "None" : name;
        }
        default:
            return "None";
    }
}

void MultiPadController::ResetForTesting() {
    instance = {};
    dorvikManagerScript = {};
    dorvikFound = false;
    controllerType = ControllerType::NotSet;
    initialized = false;
    controllerName.clear();
}

void MultiPadController::SetUpSdk() {
    auto* holder = dorvikManagerObject.Get();
    if (holder == nullptr || dorvikFound) return;
    auto* manager = holder->GetComponent<engine::DorvikControllerManager>();
    if (manager == nullptr) return;
    // Stored before the app check, so a set reference does not mean the SDK runs; DetectedType
    // therefore tests initialized as well.
    dorvikManagerScript = engine::Ref<engine::DorvikControllerManager>(*manager);
    // Without the service app the SDK cannot bind; the next run tries again.
    if (!IsAppInstalled::Check(companionAppPackage)) return;
    manager->Init();
    dorvikFound = true;
    engine::DorvikInput::RegisterControllerManager(*manager);
    engine::DorvikInput::Init(dorvikInput, manager->GetController());
    initialized = true;
}

void MultiPadController::Detect() {
    const ControllerType detected = DetectedType();
    // DetectedType never returns NotSet, so the first detection counts as a change and loads a
    // configuration.
    configurationChanged = detected != controllerType;
    controllerType = detected;
}

// The vendor's pad is tested first, so it wins when joystick names are listed too. Xbox and DEBUG
// are not detected here.
MultiPadController::ControllerType MultiPadController::DetectedType() {
    auto* manager = dorvikManagerScript.Get();
    if (initialized && manager != nullptr && manager->GetConnectedControllerCount() > 0 &&
        manager->IsControllerConnected())
        return ControllerType::DorvikA;
    if (!engine::DorvikInput::GetJoystickNames().empty()) return ControllerType::HID;
    return ControllerType::None;
}

const InputConfiguration& MultiPadController::DefaultFor(ControllerType type) const {
    switch (type) {
        case ControllerType::HID:
            return defaultConfigurations[1];
        case ControllerType::Xbox:
        case ControllerType::DEBUG:
            return defaultConfigurations[2];
        default:
            return defaultConfigurations[0];
    }
}

std::string MultiPadController::SaveKey() {
    // The parts are joined without a separator. Changing the prefix, a type name or the naming
    // below would leave bindings saved earlier under keys that are no longer read.
    return "PadConfiguration" + std::string(ControllerTypeName(controllerType)) + controllerName;
}

void MultiPadController::NameController() {
    switch (controllerType) {
        case ControllerType::None:
            controllerName = "Default";
            break;
        case ControllerType::DorvikA: {
            auto* manager = dorvikManagerScript.Get();
            // Without a manager the model counts as 0, which gives the name "Dorvik0".
            const int model = manager != nullptr ? manager->GetController().GetModelNumber() : 0;
            controllerName = "Dorvik" + std::to_string(model);
            break;
        }
        case ControllerType::HID:
        case ControllerType::Xbox: {
            std::string name = FirstJoystickName();
            // An empty joystick name keeps the name set before.
            if (!name.empty()) controllerName = std::move(name);
            break;
        }
        case ControllerType::DEBUG:
            controllerName = "DEBUG";
            break;
        case ControllerType::NotSet:
            break;
    }
}
