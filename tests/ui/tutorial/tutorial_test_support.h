#pragma once
// A fixture for the tutorial tests: the widget fixture with an empty saved
// record to load from and save into, and counters of the change events.

#include <string>
#include <vector>

#include "game/data/player_prefs_controller.h"
#include "game/data/prefs_container.h"
#include "game/mission/game_status_holder.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/ui/widget_test_support.h"

namespace uitest {

class TutorialTest : public WidgetTest {
protected:
    TutorialTest() { PlayerPrefsController::prefsContainer.emplace(); }
    ~TutorialTest() override {
        PlayerPrefsController::ResetForTesting();
        GameStatusHolder::ResetForTesting();
    }

    static PrefsContainer& Record() { return *PlayerPrefsController::prefsContainer; }
    // A fresh process: every static back at its start, with an empty record.
    static void NewProcess() {
        ResetGameStatics();
        PlayerPrefsController::prefsContainer.emplace();
    }
    static void Store(const std::string& events, const std::string& state) {
        Record().tutorialEvents = events;
        Record().tutorialState = state;
    }
    // The main steps raised, in order.
    void WatchSteps() {
        TutorialManager::StepChangedEvent.Add(*this, [this](TutorialStep s) { raisedSteps.push_back(s); });
    }

    std::vector<TutorialStep> raisedSteps;
};

}  // namespace uitest
