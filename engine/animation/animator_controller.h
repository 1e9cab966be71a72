#pragma once
// An animator controller described as data: parameters with defaults, layers of states, the
// transitions between them and the behaviours attached to them. Content code builds one, then
// shares it (std::shared_ptr<const AnimatorController>) among the animators that play it; each
// animator checks it when it is assigned. Names in transitions and conditions are resolved then,
// so states may be added in any order. Containers are deques: a reference returned by an Add
// call stays valid while more are added.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_machine_behaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools only; a trigger always starts unset
};

// If/IfNot test bools and triggers; the comparisons test ints and floats against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    std::string parameter;
};

struct AnimatorStateTransition {
    std::string destinationState;               // short name of a state in the same layer
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition waits until the source's normalised time reaches it:
    // below 1 in every pass (from that fraction of the pass to its end), from 1 up once.
    bool hasExitTime = false;
    float exitTime = 1;
    // Seconds of the animator's clock, or (not fixed) a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0;
    float offset = 0;                 // normalised time at which the destination starts
    bool canTransitionToSelf = true;  // from any state: may it restart the state that plays?

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter) {
        conditions.push_back({mode, threshold, std::move(parameter)});
        return *this;
    }
};

// Makes one behaviour instance for one animator.
using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    std::string tag;
    float speed = 1;
    std::string speedParameter;                       // a float parameter multiplying the speed; "" for none
    SharedClip motion;                                // none: an empty state one second long
    bool loop = false;                                // taken from the clip when the state is added
    std::deque<AnimatorStateTransition> transitions;  // in priority order
    std::vector<BehaviourFactory> behaviours;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destinationState = std::move(destination);
        return transitions.back();
    }
    // Each animator gets its own T, made from copies of `arguments`.
    template <class T, class... A>
    void AddStateMachineBehaviour(A... arguments) {
        behaviours.push_back(
            [=] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>(arguments...)); });
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;   // the first layer always weighs 1
    std::string defaultState;  // "" for the first state added
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;  // before the state's own, in order
    // Behaviours on the layer's state machine: they hear the machine's entry and the callbacks
    // of every state of the layer.
    std::vector<BehaviourFactory> behaviours;

    AnimatorState& AddState(std::string stateName, SharedClip clip = nullptr) {
        states.push_back({});
        AnimatorState& state = states.back();
        state.name = std::move(stateName);
        state.loop = clip != nullptr && clip->isLooping();
        state.motion = std::move(clip);
        return state;
    }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destinationState = std::move(destination);
        return anyStateTransitions.back();
    }
    template <class T, class... A>
    void AddStateMachineBehaviour(A... arguments) {
        behaviours.push_back(
            [=] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>(arguments...)); });
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator Controller") : controllerName(std::move(name)) {}

public:  // building
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name);

public:  // queries
    [[nodiscard]] const std::string& name() const noexcept { return controllerName; }
    [[nodiscard]] const std::deque<AnimatorControllerParameter>& parameters() const noexcept {
        return parameterList;
    }
    [[nodiscard]] const std::deque<AnimatorControllerLayer>& layers() const noexcept { return layerList; }
    [[nodiscard]] std::deque<AnimatorControllerLayer>& layers() noexcept {
        return layerList;
    }  // while building
    // Every clip its states play, each once, in the order first met.
    [[nodiscard]] std::vector<SharedClip> animationClips() const;

private:
    std::string controllerName;
    std::deque<AnimatorControllerParameter> parameterList;
    std::deque<AnimatorControllerLayer> layerList;
};

}  // namespace engine
