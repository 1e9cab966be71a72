#pragma once
// Shows what the vendor's gamepad SDK reads: the raw value of each tested
// axis, and every joystick button seen so far with whether it is held.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"

class GamePadtester final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:                                 // set-up
    std::vector<std::string> testAxes;  // "Axis1" .. "Axis15"
    std::vector<engine::Ref<engine::Text>> text;
    std::vector<engine::Ref<engine::Text>> keytexts;
    engine::Ref<engine::GameObject> dorvikManagerObject;
    std::string companionAppPackage;

public:                                     // state
    std::vector<engine::KeyCode> keyCodes;  // in order of first press

    static inline bool initialized = false;
    static inline bool dorvikFound = false;
    static void ResetForTesting() noexcept { initialized = dorvikFound = false; }

private:
    void ShowAxes();
    void CollectPressedKeys();
    void ShowKeys();
};
