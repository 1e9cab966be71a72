#pragma once
// A fixture for the SDK stand-ins: an engine, every stand-in and the
// application's settings at their defaults before and after each test, and a
// component that writes what it hears into a journal with the frame and phase.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/sdk/sdk.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {

inline const char* PhaseName(engine::FramePhase phase) {
    using engine::FramePhase;
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::Physics:
            return "Physics";
        case FramePhase::Update:
            return "Update";
        case FramePhase::Routines:
            return "Routines";
        case FramePhase::Invokes:
            return "Invokes";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Cleanup:
            return "Cleanup";
    }
    return "?";
}

// "frame 3 Input": where the main thread is now; "between frames" outside a frame.
inline std::string Where() {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.IsInFrame()) return "between frames";
    return "frame " + std::to_string(engine::Time::frameCount()) + " " + PhaseName(engine.CurrentPhase());
}

// "+2 Input": frames since `startFrame`, and the phase; "+0 between frames" inside a call made outside a
// frame.
inline std::string Since(int startFrame) {
    engine::Engine& engine = engine::Engine::Current();
    const char* phase = engine.IsInFrame() ? PhaseName(engine.CurrentPhase()) : "between frames";
    return "+" + std::to_string(engine::Time::frameCount() - startFrame) + " " + phase;
}

class SdkTest : public ::testing::Test {
protected:
    SdkTest() {
        engine::Application::ResetForTesting();
        engine::Sdk::ResetForTesting();
    }
    ~SdkTest() override {
        engine::Sdk::ResetForTesting();
        engine::Application::ResetForTesting();
    }
    engine::Engine engine;
};

// Notes each message it receives and each frame update, with where it happened.
class Listener : public engine::Component {
public:
    void FrameUpdate() override {
        if (notesFrames) journal.push_back("FrameUpdate @ " + Where());
    }
    void NetworkStateChange(std::string text) {
        journal.push_back("NetworkStateChange(" + text + ") @ " + Where());
    }
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("NetworkStateChange", &Listener::NetworkStateChange);
    }

    bool notesFrames = false;
    std::vector<std::string> journal;
};

}  // namespace enginetest
