/*
 * Supplies the probe and the log that the engine tests share. Engine callbacks and calls by method
 * name both end in Note, which appends "label.what" to one journal; tests clear it and compare its
 * content.
 */
#pragma once
// A component that writes every callback it hears into a shared journal, so
// tests can check the order of engine calls.

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {

// A static inside an inline function is a single object for the whole program, so the test files
// linked together share this journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}

    void OnConstruct() override { Note("OnConstruct"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    // The per-frame callbacks are logged only on request; otherwise each frame run would add lines
    // to the expected lists.
    void FrameUpdate() override {
        if (logFrames) Note("FrameUpdate");
    }
    void LateFrameUpdate() override {
        if (logFrames) Note("LateFrameUpdate");
    }
    void PhysicsStep() override {
        if (logFrames) Note("PhysicsStep");
    }
    void OnActivated() override { Note("OnActivated"); }
    void OnDeactivated() override { Note("OnDeactivated"); }
    void OnRemoved() override { Note("OnRemoved"); }
    void OnQuit() override { Note("OnQuit"); }
    void OnPaused(bool paused) override { Note(paused ? "OnPaused(true)" : "OnPaused(false)"); }

    void Ping() { Note("Ping"); }
    void Take(int value) { Note("Take(" + std::to_string(value) + ")"); }
    void Say(std::string text) { Note("Say(" + text + ")"); }
    // Registers these methods under string names, with no argument, a number and a text, so that
    // calls by name can be recorded.
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("Ping", &Recorder::Ping);
        table.Add("Take", &Recorder::Take);
        table.Add("Say", &Recorder::Say);
    }

    void Note(const std::string& what) const { Journal().push_back(label + "." + what); }

    std::string label;
    bool logFrames = false;
};

}  // namespace enginetest
