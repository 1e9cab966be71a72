#pragma once
// Finds out which kind of gamepad is connected, names it, and loads the
// bindings that belong to it: the ones the player saved for that controller,
// or the default of its kind. It checks again every 5 seconds, so plugging a
// controller in or out switches the bindings. The vendor's pad is reached
// through its SDK, which is set up only once the vendor's companion service
// app is installed.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/sdk/dorvik_controller_manager.h"
#include "engine/sdk/dorvik_input.h"
#include "game/player/input/controller_type.h"
#include "game/player/input/input_configuration.h"

class MultiPadController final : public engine::Component {
public:
    using ControllerType = ::ControllerType;
    static constexpr float kDetectSeconds = 5;
    static constexpr const char* kTemplate = "MultiPadController";

public:  // engine callbacks
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // the controller object
    // The one made, else one found in the scene, else a new one from the template.
    [[nodiscard]] static MultiPadController* Instance();
    static void Create();

public:  // commands
    // Sets the SDK up when it can, detects, loads on a change, marks the
    // focus navigation ready and runs again 5 s later.
    void Init();
    static void DetectDevices();
    // Forgets the saved bindings of the current controller and loads its default.
    static void ResetToDefault();
    void LoadConfiguration();

public:  // queries
    [[nodiscard]] static std::string GetControllerName();

    static void ResetForTesting();

public:  // settings, from the template
    engine::Ref<engine::GameObject> dorvikManagerObject;
    // Index 0 for None and DorvikA, 1 for HID, 2 for Xbox and DEBUG.
    std::array<InputConfiguration, 3> defaultConfigurations;
    engine::DorvikInputSettings dorvikInput;
    std::string companionAppPackage;  // the vendor's service app
    bool configurationChanged = false;

public:  // state
    static inline engine::Ref<MultiPadController> instance;
    static inline engine::Ref<engine::DorvikControllerManager> dorvikManagerScript;
    static inline bool dorvikFound = false;
    static inline ControllerType controllerType = ControllerType::NotSet;
    static inline bool initialized = false;
    static inline std::string controllerName;

private:
    void SetUpSdk();
    void Detect();
    [[nodiscard]] static ControllerType DetectedType();
    [[nodiscard]] const InputConfiguration& DefaultFor(ControllerType type) const;
    [[nodiscard]] static std::string SaveKey();
    void NameController();
};
