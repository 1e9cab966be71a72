/*
 * Turns a controller into per-layer tables of indices and hashes, and throws at the first content
 * error. A layer is compiled in passes: states, then the default state, then transitions, because
 * a destination is an index into the finished state list. Behaviours are made along the way; the
 * graph owns them in one list, while layers and states hold plain pointers to them. Compiled
 * states also point back into the controller, which the graph's shared pointer keeps alive.
 */
#include "engine/animation/animator_graph.h"

#include <stdexcept>

namespace engine {
namespace {

bool TestsTruth(AnimatorConditionMode mode) noexcept {
    return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
}

bool IsNumber(AnimatorControllerParameterType type) noexcept {
    return type == AnimatorControllerParameterType::Int || type == AnimatorControllerParameterType::Float;
}

}  // namespace

// Conditions and speeds store positions in `parameters`, so the finished graph is usable only with
// a parameter set laid out in the same order.
AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorController> controller,
                             const AnimatorParameters& parameters)
    : source(std::move(controller)) {
    // Must come first: the code after it, including the message built in Fail, reads through
    // `source`.
    if (!source) throw std::invalid_argument("An animator graph needs a controller");
    layerList.reserve(source->layers().size());
    for (const AnimatorControllerLayer& layer : source->layers())
        layerList.push_back(CompileLayer(layer, parameters));
}

int AnimatorGraph::FindState(int layer, int hash) const noexcept {
    if (layer < 0 || layer >= static_cast<int>(layerList.size())) return -1;
    const std::vector<State>& states = layerList[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    // A second loop, so that a full path match anywhere beats a short name met earlier. In layer
    // "Base" with states "Base.Run" and "Run", the hash of "Base.Run" finds index 1, not the short
    // name at index 0.
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].shortNameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

AnimatorGraph::Layer AnimatorGraph::CompileLayer(const AnimatorControllerLayer& layer,
                                                 const AnimatorParameters& parameters) {
    const std::string where = "layer '" + layer.name + "'";
    Layer compiled;
    compiled.name = layer.name;
    compiled.machinePathHash = StringToHash(layer.name);
    compiled.defaultWeight = layer.defaultWeight;
    // Made before the states' own behaviours, so a layer's instances come first in `instances`.
    compiled.machineBehaviours = Instantiate(layer.behaviours, where);

    // Hashes first, so that transitions may name states added after them.
    for (const AnimatorState& state : layer.states) {
        const std::string at = where + ": state '" + state.name + "'";
        State entry;
        entry.source = &state;
        entry.fullPathHash = StringToHash(layer.name + "." + state.name);
        entry.shortNameHash = StringToHash(state.name);
        entry.tagHash = StringToHash(state.tag);
        entry.speedParameter = -1;
        entry.lengthSeconds = state.motion ? state.motion->length() : 1.0;
        // Comparing hashes also rejects two different names that hash alike, which FindState could
        // not tell apart by short name.
        for (const State& other : compiled.states) {
            if (other.shortNameHash == entry.shortNameHash) Fail(at, "the name is used twice");
        }
        if (!state.speedParameter.empty()) {
            entry.speedParameter = parameters.IndexOf(StringToHash(state.speedParameter));
            // The test for -1 has to come first, because TypeAt indexes its slots without a bounds
            // check.
            if (entry.speedParameter < 0 ||
                parameters.TypeAt(entry.speedParameter) != AnimatorControllerParameterType::Float) {
                Fail(at, "speed parameter '" + state.speedParameter + "' is not a float parameter");
            }
        }
        anyCurves = anyCurves || (state.motion && !state.motion->curves().empty());
        compiled.states.push_back(std::move(entry));
    }

    compiled.defaultState = compiled.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
        // Back to -1, so that a name matching nothing is not mistaken for the first state. With
        // states "Idle" and "Run", a default of "Run" gives 1.
        compiled.defaultState = -1;
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == layer.defaultState) compiled.defaultState = static_cast<int>(i);
        }
        if (compiled.defaultState < 0)
            Fail(where, "default state '" + layer.defaultState + "' does not exist");
    }

    // The first pass pushed one entry per source state in order, so index i means the same state
    // in both lists.
    for (size_t i = 0; i < layer.states.size(); ++i) {
        const AnimatorState& state = layer.states[i];
        const std::string at = where + ": state '" + state.name + "'";
        for (const AnimatorStateTransition& transition : state.transitions) {
            compiled.states[i].transitions.push_back(CompileTransition(transition, layer, at, parameters));
        }
        std::vector<StateMachineBehaviour*> own = Instantiate(state.behaviours, at);
        // Each state's list starts with the layer's pointers, so all states share those instances.
        // With two layer behaviours and one of its own, a state lists three, but only one new
        // object was made for it.
        compiled.states[i].behaviours = compiled.machineBehaviours;
        compiled.states[i].behaviours.insert(compiled.states[i].behaviours.end(), own.begin(), own.end());
    }
    for (const AnimatorStateTransition& transition : layer.anyStateTransitions) {
        compiled.anyStateTransitions.push_back(
            CompileTransition(transition, layer, where + ": any state", parameters));
    }
    return compiled;
}

AnimatorGraph::Transition AnimatorGraph::CompileTransition(const AnimatorStateTransition& transition,
                                                           const AnimatorControllerLayer& layer,
                                                           const std::string& where,
                                                           const AnimatorParameters& parameters) const {
    const std::string at = where + ": transition to '" + transition.destinationState + "'";
    // The values follow the field order of Transition, so the two must change together. The -1
    // marks a destination not yet found.
    Transition compiled{-1,
                        {},
                        transition.hasExitTime,
                        transition.exitTime,
                        transition.hasFixedDuration,
                        transition.duration,
                        transition.offset,
                        transition.canTransitionToSelf};
    // CompileLayer has already refused repeated names, so at most one state matches.
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == transition.destinationState) compiled.destination = static_cast<int>(i);
    }
    if (compiled.destination < 0) Fail(at, "no such state");
    // Without either it would be taken again at once, every time.
    if (transition.conditions.empty() && !transition.hasExitTime)
        Fail(at, "needs a condition or an exit time");
    // Written as negated comparisons so that NaN fails too: `NaN >= 0` is false, while `NaN < 0`
    // would let it through.
    if (!(transition.exitTime >= 0) || !(transition.duration >= 0) || !(transition.offset >= 0)) {
        Fail(at, "exit time, duration and offset must not be negative");
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = parameters.IndexOf(StringToHash(condition.parameter));
        if (index < 0) Fail(at, "condition on unknown parameter '" + condition.parameter + "'");
        const AnimatorControllerParameterType type = parameters.TypeAt(index);
        // Equal answers mean a misfit. If on a Float gives true and true, and Greater on a Trigger
        // gives false and false, so both fail; Greater on an Int gives false and true and passes.
        if (TestsTruth(condition.mode) == IsNumber(type)) {
            Fail(at, "condition on parameter '" + condition.parameter + "' does not fit its kind");
        }
        compiled.conditions.push_back(
            {condition.mode, index, condition.threshold, type == AnimatorControllerParameterType::Trigger});
    }
    return compiled;
}

std::vector<StateMachineBehaviour*> AnimatorGraph::Instantiate(const std::vector<BehaviourFactory>& factories,
                                                               const std::string& where) {
    std::vector<StateMachineBehaviour*> made;
    for (const BehaviourFactory& factory : factories) {
        // Calling an empty std::function would throw std::bad_function_call; the test turns that
        // case into the same content error as a factory that returns null.
        std::unique_ptr<StateMachineBehaviour> behaviour = factory ? factory() : nullptr;
        if (!behaviour) Fail(where, "a behaviour factory made nothing");
        // Taken before the move, which leaves `behaviour` null. The pointer survives growth of
        // `instances`, since only the owning pointers move, not the objects.
        made.push_back(behaviour.get());
        instances.push_back(std::move(behaviour));
    }
    return made;
}

void AnimatorGraph::Fail(const std::string& where, const std::string& fault) const {
    // Callers nest `where` from the outside in, giving for instance "Animator controller 'Hero',
    // layer 'Base': state 'Run': transition to 'Jump': no such state". Thrown during construction,
    // it also destroys the behaviours made so far.
    throw std::invalid_argument("Animator controller '" + source->name() + "', " + where + ": " + fault);
}

}  // namespace engine
