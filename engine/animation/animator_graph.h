#pragma once
// A controller compiled for one animator: names resolved to indices, the hashes the game
// compares, and this animator's own behaviour instances. Compiling checks the controller; a
// content error throws std::invalid_argument naming the controller, layer, state and fault.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"

namespace engine {

class AnimatorGraph {
public:
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;  // index into the parameters
        float threshold;
        bool isTrigger;
    };
    struct Transition {
        int destination;  // state index in the layer
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool hasFixedDuration;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct State {
        const AnimatorState* source;
        int fullPathHash;
        int shortNameHash;
        int tagHash;
        int speedParameter;    // index of a float parameter, or -1
        double lengthSeconds;  // the clip's, or 1 for an empty state
        std::vector<Transition> transitions;
        std::vector<StateMachineBehaviour*> behaviours;  // the layer's first, then the state's
    };
    struct Layer {
        std::string name;
        int machinePathHash;
        float defaultWeight;
        int defaultState;  // -1 for a layer without states
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        std::vector<StateMachineBehaviour*> machineBehaviours;
    };

    AnimatorGraph(std::shared_ptr<const AnimatorController> controller, const AnimatorParameters& parameters);

public:  // queries
    [[nodiscard]] const AnimatorController& controller() const noexcept { return *source; }
    [[nodiscard]] const std::vector<Layer>& layers() const noexcept { return layerList; }
    [[nodiscard]] const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours() const noexcept {
        return instances;
    }
    [[nodiscard]] bool hasCurves() const noexcept { return anyCurves; }
    // The state with that full-path hash, else with that short-name hash; -1 when none.
    [[nodiscard]] int FindState(int layer, int hash) const noexcept;

private:
    Layer CompileLayer(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters);
    Transition CompileTransition(const AnimatorStateTransition& transition,
                                 const AnimatorControllerLayer& layer, const std::string& where,
                                 const AnimatorParameters& parameters) const;
    [[nodiscard]] std::vector<StateMachineBehaviour*> Instantiate(
        const std::vector<BehaviourFactory>& factories, const std::string& where);
    [[noreturn]] void Fail(const std::string& where, const std::string& fault) const;

    std::shared_ptr<const AnimatorController> source;
    std::vector<Layer> layerList;
    std::vector<std::unique_ptr<StateMachineBehaviour>> instances;  // in the order they were made
    bool anyCurves = false;
};

}  // namespace engine
