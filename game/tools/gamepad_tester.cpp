/*
 * Sets up the gamepad SDK once per process, then each frame writes axis values and button states
 * into UI texts. Buttons are collected before they are shown, so a new one can get its text in the
 * frame it is first pressed. Texts are matched to axes and buttons by index.
 */
#include "game/tools/gamepad_tester.h"

#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/sdk/dorvik_controller_manager.h"
#include "engine/sdk/dorvik_input.h"
#include "game/core/static_reset.h"
#include "game/player/input/is_app_installed.h"

void GamePadtester::OnConstruct() {
    if (initialized) return;
    engine::GameObject* holder = dorvikManagerObject.Get();
    // Leaving early here or below keeps the static flags false, so a tester constructed later can
    // try again.
    if (holder == nullptr || dorvikFound) return;
    auto* manager = holder->GetComponent<engine::DorvikControllerManager>();
    if (manager == nullptr) return;
    if (!IsAppInstalled::Check(companionAppPackage)) {
        initialized = false;
        dorvikFound = false;
        return;
    }
    // The manager is initialised first, because its controller is then handed to the input layer.
    manager->Init();
    engine::DorvikInput::RegisterControllerManager(*manager);
    engine::DorvikInput::Init({}, manager->GetController());
    initialized = true;
    dorvikFound = true;
}

void GamePadtester::FrameUpdate() {
    ShowAxes();
    CollectPressedKeys();
    ShowKeys();
}

void GamePadtester::ShowAxes() {
    // The shorter list sets the end, so an axis without a text is skipped.
    for (size_t i = 0; i < testAxes.size() && i < text.size(); ++i) {
        engine::Text* shown = text[i].Get();
        if (shown == nullptr) continue;
        const float value = engine::DorvikInput::GetAxisRaw(testAxes[i]);
        shown->text = value == 0 ? testAxes[i] + " \tno input" : testAxes[i] + " \t" + std::to_string(value);
    }
}

void GamePadtester::CollectPressedKeys() {
    for (const engine::KeyCode code : engine::AllKeyCodes()) {
        // GetKeyDown reports the press itself, not the holding; the search below keeps a button
        // pressed again from being listed twice.
        if (!engine::KeyCodeName(code).starts_with("Joy") || !engine::Input::GetKeyDown(code)) continue;
        if (std::find(keyCodes.begin(), keyCodes.end(), code) == keyCodes.end()) keyCodes.push_back(code);
    }
}

void GamePadtester::ShowKeys() {
    // A button seen for the first time gets a copy of the first text beside it.
    while (keytexts.size() < keyCodes.size() && !keytexts.empty() && keytexts.front()) {
        // Refers to the text object and not to the list's element, so it stays valid when
        // emplace_back moves the list's storage.
        engine::Text& first = *keytexts.front();
        engine::Transform* parent = first.transform().parent();
        engine::GameObject& copy = parent != nullptr ? engine::Instantiate(first.gameObject(), *parent)
                                                     : engine::Instantiate(first.gameObject());
        // Each pass adds one text, so three buttons with one text make two copies. With no first
        // text to copy, the loop does not run and the surplus buttons stay unshown.
        keytexts.emplace_back(*copy.GetComponent<engine::Text>());
    }
    for (size_t i = 0; i < keyCodes.size() && i < keytexts.size(); ++i) {
        if (engine::Text* shown = keytexts[i].Get())
            shown->text = engine::KeyCodeName(keyCodes[i]) + " \t" +
                          (engine::Input::GetKey(keyCodes[i]) ? "True" : "False");
    }
}

static const StaticReset kReset{"GamePadtester", &GamePadtester::ResetForTesting};
