#pragma once
// Recording doubles for the animation tests: a journal that behaviours, event receivers and a
// frame driver write into, so tests check the order of callbacks against the frame order.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "tests/engine/base/quiet_log.h"

namespace animtest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline void Note(const std::string& what) {
    Journal().push_back(what);
}

inline std::string Fixed2(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

using enginetest::QuietLog;

// Notes every callback as "<label>.<Callback>"; updates carry the normalised time.
class RecordingBehaviour : public engine::StateMachineBehaviour {
public:
    explicit RecordingBehaviour(std::string label, bool logUpdates = true)
        : label(std::move(label)), logUpdates(logUpdates) {}

    void OnAnimStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        Note(label + ".Enter " + Fixed2(info.normalizedTime));
    }
    void OnAnimStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        if (logUpdates) Note(label + ".Update " + Fixed2(info.normalizedTime));
    }
    void OnAnimStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) override {
        Note(label + ".Exit " + Fixed2(info.normalizedTime));
    }
    void OnAnimStateMove(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        if (logMoves) Note(label + ".Move");
    }
    void OnAnimMachineEnter(engine::Animator&, int) override { Note(label + ".MachineEnter"); }

    std::string label;
    bool logUpdates;
    bool logMoves = false;
};

// Runs a hook in its FrameUpdate and notes the frame's update and late update.
class FrameDriver : public engine::Component {
public:
    void FrameUpdate() override {
        if (logFrames) Note("F" + std::to_string(engine::Time::frameCount()) + ".Update");
        if (onUpdate) onUpdate(engine::Time::frameCount());
    }
    void LateFrameUpdate() override {
        if (logFrames) Note("F" + std::to_string(engine::Time::frameCount()) + ".Late");
    }

    std::function<void(int frame)> onUpdate;
    bool logFrames = true;
};

// The methods clip events and invocations call by name, noted with their argument.
class EventReceiver : public engine::Component {
public:
    void Plain(const std::string& name) { Note("event " + name); }
    void DeclareMethods(engine::MethodTable& table) const override {
        table.Add("ShowShootEfect", &EventReceiver::ShowShootEfect);
        table.Add("ShootEnded", &EventReceiver::ShootEnded);
        table.Add("MidShoot", &EventReceiver::MidShoot);
        table.Add("BoltMoment", &EventReceiver::BoltMoment);
        table.Add("ReceiverReloaded", &EventReceiver::ReceiverReloaded);
        table.Add("ShootState", &EventReceiver::ShootState);
        table.Add("Tick", &EventReceiver::Tick);
        table.Add("AnimationEnded", &EventReceiver::AnimationEnded);
        table.Add("PlayAvatarAnim", &EventReceiver::PlayAvatarAnim);
        table.Add("Raise", &EventReceiver::Raise);
    }
    void ShowShootEfect(float f) { Note("event ShowShootEfect(" + Fixed2(f) + ")"); }
    void ShootEnded() { Plain("ShootEnded"); }
    void MidShoot() { Plain("MidShoot"); }
    void BoltMoment() { Plain("BoltMoment"); }
    void ReceiverReloaded() { Plain("ReceiverReloaded"); }
    void ShootState() { Note("invoked ShootState"); }
    void Tick(std::string text) { Note("event Tick(" + text + ")"); }
    void AnimationEnded() {
        Note("event AnimationEnded");
        if (onEnded) onEnded();
    }
    void PlayAvatarAnim(int slot) { Note("event PlayAvatarAnim(" + std::to_string(slot) + ")"); }
    void Raise(std::string method) { Note("event Raise(" + method + ")"); }

    std::function<void()> onEnded;
};

// A state behaviour that, like the weapon's, invokes a receiver method with no delay on enter.
class InvokeOnEnter : public engine::StateMachineBehaviour {
public:
    explicit InvokeOnEnter(std::string method) : method(std::move(method)) {}
    void OnAnimStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        if (auto* receiver = animator.GetComponent<EventReceiver>()) receiver->Invoke(method, 0);
    }
    std::string method;
};

}  // namespace animtest
