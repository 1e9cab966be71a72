/*
 * Runs a compiled animator graph on one object: layers of states that follow transitions, call
 * behaviours, pose transforms, fire clip events and hand out root motion. Play and CrossFade only
 * leave a pending jump and the parameter setters only store values; both are read as Advance steps
 * the layers. Advance first spends the frame's time layer by layer, gathering events and root
 * motion, then notifies, poses, fires and moves from what it gathered. Callbacks can call back
 * into the animator during this, so binding and unbinding asked for meanwhile wait until the
 * update is over.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/animation/animation_pass.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Transitions whose conditions keep holding could chain without end; an update takes at most
// this many state changes per layer and plays the rest of its time in the state it reached.
constexpr int kMaxStateChangesPerUpdate = 8;
// Times summed frame by frame land a hair short of the exit point or a transition's end.
constexpr double kTimeTolerance = 1e-9;
// Infinity compares above any finite step, so a state standing still neither reaches its exit
// point nor finishes a transition measured on its clock.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Indexed by the integer value of StateCallback, so the order here has to follow that enum.
const char* CallbackName(int callback) noexcept {
    static const char* const names[] = {"OnAnimStateEnter", "OnAnimStateUpdate", "OnAnimStateExit",
                                        "OnAnimStateMove"};
    return names[callback];
}

const char* KindName(AnimatorControllerParameterType type) noexcept {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "a float";
        case AnimatorControllerParameterType::Int:
            return "an int";
        case AnimatorControllerParameterType::Bool:
            return "a bool";
        case AnimatorControllerParameterType::Trigger:
            return "a trigger";
    }
    return "a parameter";
}

// Keeps the update flag honest whatever leaves the update.
struct UpdateScope {
    explicit UpdateScope(bool& flag) : flag(flag) { flag = true; }
    ~UpdateScope() { flag = false; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    bool& flag;
};

}  // namespace

// The copy shares the controller but compiles parameters and a graph of its own. Layer progress,
// pending jumps and current parameter values are not taken over from `other`.
Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      playbackSpeed(other.playbackSpeed),
      rootMotionApplied(other.rootMotionApplied) {
    if (controller) {
        // The parameters come first because the graph is constructed with them.
        parameters = AnimatorParameters(*controller);
        graph = std::make_unique<AnimatorGraph>(controller, parameters);
    }
}

Animator::~Animator() = default;

// ------------------------------------------------------------------ engine callbacks

void Animator::OnConstruct() {
    // Enlisted once, at construction; the pass itself skips the animator while it is disabled or
    // its object is inactive.
    AnimationPass::Enlist(*this, &Animator::AdvanceInPass);
}

void Animator::OnActivated() {
    if (updating) {
        // Switched off and on again by a callback of this update: start afresh after it.
        unbindAfterUpdate = false;
        // haltUpdate stays set from the deactivation, so the update does not resume; Advance binds
        // again once it has wound down.
        rebindAfterUpdate = graph != nullptr;
        return;
    }
    // Each activation starts over: default states, default layer weights and default parameter
    // values.
    if (graph) Bind();
}

void Animator::OnDeactivated() {
    if (updating) {
        // Unbind clears the layers, and the update on the call stack still holds references into
        // them. Only flags are set here; Advance does the unbinding after its scope has closed.
        haltUpdate = true;
        unbindAfterUpdate = true;
        return;
    }
    Unbind();
}

void Animator::AdvanceInPass(Component& player, float deltaSeconds) {
    static_cast<Animator&>(player).Advance(deltaSeconds);
}

// ------------------------------------------------------------------ set-up

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> value) {
    // The running update refers to states and events of the present graph, so replacing it here
    // would leave those references dangling.
    if (updating)
        throw std::logic_error("Animator: the controller cannot change inside the animator's own update");
    // Compile first: a controller with content errors leaves the animator as it was.
    AnimatorParameters compiledParameters;
    std::unique_ptr<AnimatorGraph> compiled;
    if (value) {
        compiledParameters = AnimatorParameters(*value);
        compiled = std::make_unique<AnimatorGraph>(value, compiledParameters);
    }
    // The layers hold state indices of the old graph, so they are dropped before the new graph
    // moves in. A null controller ends here, unbound and without a graph.
    Unbind();
    controller = std::move(value);
    parameters = std::move(compiledParameters);
    graph = std::move(compiled);
    if (graph && isActiveAndEnabled()) Bind();
}

int Animator::layerCount() const noexcept {
    return controller ? static_cast<int>(controller->layers().size()) : 0;
}

float Animator::GetLayerWeight(int layer) const {
    // Unbound reads as 0. Once bound, an index outside the layers, negative ones included, makes
    // at() throw std::out_of_range.
    if (!bound) return 0;
    return layers.at(static_cast<size_t>(layer)).weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ReadyFor("Animator.SetLayerWeight")) return;
    LayerRun& run = layers.at(static_cast<size_t>(layer));
    // The base layer keeps the weight 1 that Bind gave it; a request to change it is ignored
    // without a warning.
    if (layer > 0) run.weight = std::clamp(weight, 0.0f, 1.0f);
}

// Needs a graph, which callers check or which being bound implies. It replaces all layer runs, so
// it must not be called while an update is stepping them.
void Animator::Bind() {
    layers.assign(graph->layers().size(), LayerRun{});
    for (size_t i = 0; i < layers.size(); ++i) {
        const AnimatorGraph::Layer& layer = graph->layers()[i];
        // A negative default state marks a layer with nothing to play; the update steps pass over
        // it.
        layers[i].current.state = layer.defaultState;
        layers[i].weight = i == 0 ? 1.0f : std::clamp(layer.defaultWeight, 0.0f, 1.0f);
    }
    parameters.ResetToDefaults();
    lastDeltaPosition = Vector3::zero();
    lastDeltaRotation = Quaternion::identity();
    lastVelocity = Vector3::zero();
    bound = true;
}

void Animator::Unbind() noexcept {
    // With this off, the getters return defaults, the setters only warn and Advance does nothing.
    // Parameter values stay as they are until the next Bind resets them.
    bound = false;
    layers.clear();
}

// ------------------------------------------------------------------ parameters

bool Animator::ReadyFor(const char* call) const {
    if (bound) return true;
    LogWarning(std::string(call) + ": Animator is not playing an AnimatorController");
    return false;
}

// Gives the parameter's index, or -1 after a warning when the hash is unknown or the parameter is
// of another type. Callers test the sign and then leave the value alone or return a default.
int Animator::ParameterFor(int id, AnimatorControllerParameterType type, const char* call) const {
    const int index = parameters.IndexOf(id);
    if (index < 0) {
        LogWarning(std::string(call) + ": the animator has no parameter of hash " + std::to_string(id));
        return -1;
    }
    if (parameters.TypeAt(index) != type) {
        LogWarning(std::string(call) + ": parameter '" + parameters.NameAt(index) + "' is not " +
                   KindName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int id) {
    if (!ReadyFor("Animator.SetTrigger")) return;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Trigger, "Animator.SetTrigger");
    // A trigger is a bool that stays set until a taken transition that tests it clears it, or
    // until ResetTrigger or a new Bind. Setting it twice before then counts once.
    if (index >= 0) parameters.SetBool(index, true);
}

void Animator::ResetTrigger(int id) {
    if (!ReadyFor("Animator.ResetTrigger")) return;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Trigger, "Animator.ResetTrigger");
    if (index >= 0) parameters.SetBool(index, false);
}

void Animator::SetBool(int id, bool value) {
    if (!ReadyFor("Animator.SetBool")) return;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Bool, "Animator.SetBool");
    if (index >= 0) parameters.SetBool(index, value);
}

void Animator::SetFloat(int id, float value) {
    if (!ReadyFor("Animator.SetFloat")) return;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Float, "Animator.SetFloat");
    if (index >= 0) parameters.SetFloat(index, value);
}

void Animator::SetInteger(int id, int value) {
    if (!ReadyFor("Animator.SetInteger")) return;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Int, "Animator.SetInteger");
    if (index >= 0) parameters.SetInt(index, value);
}

bool Animator::GetBool(int id) const {
    // Reading while unbound is quiet, unlike writing; an unknown hash or a wrong type on a bound
    // animator still warns.
    if (!bound) return false;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Bool, "Animator.GetBool");
    return index >= 0 && parameters.Bool(index);
}

float Animator::GetFloat(int id) const {
    if (!bound) return 0;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Float, "Animator.GetFloat");
    return index >= 0 ? parameters.Float(index) : 0;
}

int Animator::GetInteger(int id) const {
    if (!bound) return 0;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Int, "Animator.GetInteger");
    return index >= 0 ? parameters.Int(index) : 0;
}

bool Animator::IsTriggerPending(int id) const {
    if (!bound) return false;
    const int index = ParameterFor(id, AnimatorControllerParameterType::Trigger, "Animator.IsTriggerPending");
    // Only looks: asking does not use the trigger up.
    return index >= 0 && parameters.Bool(index);
}

// ------------------------------------------------------------------ states

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    // A zero duration makes ApplyJump cut straight to the state instead of blending.
    CrossFade(stateNameHash, 0, layer, normalizedTime);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    // Only records the request; the layer's next step applies it. That lets callbacks call this
    // during an update without changing states under the code that is notifying them.
    if (!ReadyFor("Animator.Play")) return;
    int state = -1;
    if (layer < 0) {
        // A negative layer means the first layer that has the state; `layer` follows the search
        // and ends on the one that matched.
        for (int i = 0; i < static_cast<int>(layers.size()) && state < 0; ++i) {
            state = graph->FindState(i, stateNameHash);
            layer = i;
        }
    } else if (layer < static_cast<int>(layers.size())) {
        state = graph->FindState(layer, stateNameHash);
    }
    // A layer index past the end also arrives here, since it leaves the state at -1.
    if (state < 0) {
        LogWarning("Animator.Play: state could not be found (hash " + std::to_string(stateNameHash) + ")");
        return;
    }
    // A later request in the same frame replaces an earlier one.
    layers[static_cast<size_t>(layer)].jump =
        PendingJump{state, normalizedTimeOffset, std::max(0.0f, normalizedTransitionDuration)};
}

void Animator::Rebind() {
    if (!bound) return;
    // Called from a callback, this stops the rest of the update and leaves the Bind to Advance,
    // because the layers are still in use.
    if (updating) {
        haltUpdate = true;
        rebindAfterUpdate = true;
        return;
    }
    Bind();
}

void Animator::Update(float deltaSeconds) {
    // A nested update would clear the event list and the root motion the outer one is still
    // working through.
    if (updating) throw std::logic_error("Animator.Update called inside the animator's own update");
    Advance(deltaSeconds);
}

// ------------------------------------------------------------------ queries

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!bound) return {};
    const LayerRun& run = layers.at(static_cast<size_t>(layer));
    // A layer without a state gives an empty info, because StateAt must not be asked for index -1.
    return run.current.state < 0 ? AnimatorStateInfo{} : InfoOf(layer, run.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!bound) return {};
    const LayerRun& run = layers.at(static_cast<size_t>(layer));
    return run.inTransition ? InfoOf(layer, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    if (!bound) return false;
    return layers.at(static_cast<size_t>(layer)).inTransition;
}

// Indexes without checks: the layer must exist and the state must not be negative.
const AnimatorGraph::State& Animator::StateAt(int layer, int state) const {
    return graph->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

AnimatorStateInfo Animator::InfoOf(int layer, const StateRun& run) const {
    const AnimatorGraph::State& state = StateAt(layer, run.state);
    const float multiplier = state.speedParameter >= 0 ? parameters.Float(state.speedParameter) : 1.0f;
    const double rate = StateRate(layer, run.state);
    AnimatorStateInfo info;
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.nameHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    // Counts passes as well as position: 3 seconds into a state of 2 seconds reads 1.5.
    info.normalizedTime = static_cast<float>(run.time / state.lengthSeconds);
    // The length as played: 2 seconds at rate 2 reads 1. A state standing still reports its
    // unscaled length, which avoids dividing by zero.
    info.length = static_cast<float>(rate > 0 ? state.lengthSeconds / rate : state.lengthSeconds);
    info.speed = state.source->speed;
    info.speedMultiplier = multiplier;
    info.loop = state.source->loop;
    return info;
}

double Animator::StateRate(int layer, int state) const noexcept {
    const AnimatorGraph::State& compiled = StateAt(layer, state);
    double rate = compiled.source->speed;
    if (compiled.speedParameter >= 0) rate *= parameters.Float(compiled.speedParameter);
    // Speed 1.5 with a parameter of 2 plays at 3. A negative product becomes 0, so a state stands
    // still rather than play backwards.
    return std::max(0.0, rate);
}

// ------------------------------------------------------------------ the update

void Animator::Advance(float deltaSeconds) {
    if (!bound) return;
    {
        // The inner block ends the scope before the postponed work below, so `updating` is already
        // false when Bind or Unbind runs.
        UpdateScope scope(updating);
        haltUpdate = false;
        metEvents.clear();
        rootLocalDelta = Vector3::zero();
        rootTurnDegrees = 0;
        // A negative frame time or playback speed gives a step of 0; jumps, transitions and
        // callbacks are still handled then.
        const double seconds = std::max(0.0, static_cast<double>(deltaSeconds) * playbackSpeed);

        // 1. state changes (enter and exit) in the order they happen, layer by layer
        for (int layer = 0; layer < static_cast<int>(layers.size()) && !Halted(); ++layer)
            StepLayer(layer, seconds);
        // 2. OnAnimStateUpdate of the playing states
        if (!Halted()) NotifyUpdates();
        // 3. the clips' curves onto the transforms
        if (!Halted()) WritePose();
        // 4. clip events met during the update, in the order they were met
        if (!Halted()) FireEvents();
        // 5. OnAnimStateMove, then OnRootMotion or the transform
        if (!Halted()) HandOutRootMotion(deltaSeconds);
    }
    // Unbinding wins over a rebind asked for earlier in the update. OnActivated clears this flag,
    // so switching off and on again ends in a fresh Bind instead.
    if (unbindAfterUpdate) {
        unbindAfterUpdate = false;
        rebindAfterUpdate = false;
        Unbind();
    } else if (rebindAfterUpdate) {
        rebindAfterUpdate = false;
        Bind();
    }
}

void Animator::StepLayer(int layer, double seconds) {
    // This reference holds through the callbacks, because nothing resizes the layers while an
    // update runs.
    LayerRun& run = layers[static_cast<size_t>(layer)];
    if (run.current.state < 0) return;
    // The first step after a Bind enters the machine, and EnterMachine takes up a waiting jump
    // itself; later steps apply the jump before any time is spent.
    if (!run.entered) {
        EnterMachine(layer);
    } else if (run.jump) {
        ApplyJump(layer);
    }
    // Time is spent in slices, one per state change. With a step of 0.5 and an exit point 0.2
    // seconds away, the state plays 0.2, the transition starts, and the remaining 0.3 goes into
    // the transition.
    double remaining = seconds;
    for (int change = 0; change < kMaxStateChangesPerUpdate && !Halted(); ++change) {
        if (run.inTransition) {
            const double toFinish = SecondsToFinishTransition(layer);
            // The transition outlasts the step, so the rest of the time is played inside it after
            // the loop.
            if (remaining + kTimeTolerance < toFinish) break;
            // The tolerance can admit a finish a hair beyond the step, so the slice is capped at
            // what is left.
            AdvanceStates(layer, std::min(toFinish, remaining));
            remaining = std::max(0.0, remaining - toFinish);
            FinishTransition(layer);
            continue;
        }
        double moment = 0;
        const AnimatorGraph::Transition* transition = NextTransition(layer, remaining, moment);
        if (transition == nullptr) break;
        AdvanceStates(layer, moment);
        remaining = std::max(0.0, remaining - moment);
        // Cleared before any Enter or Exit callback runs, so a trigger that a callback sets again
        // survives for a later transition.
        ConsumeTriggers(*transition);
        // The offset is a share of the destination's length: 0.25 of a 2 second state starts it at
        // 0.5 seconds.
        const double start = transition->offset * StateAt(layer, transition->destination).lengthSeconds;
        StartTransition(layer, transition->destination, start, transition->hasFixedDuration,
                        transition->duration);
    }
    if (!Halted()) AdvanceStates(layer, remaining);
}

void Animator::EnterMachine(int layer) {
    LayerRun& run = layers[static_cast<size_t>(layer)];
    const AnimatorGraph::Layer& compiled = graph->layers()[static_cast<size_t>(layer)];
    // Set before the callbacks, so the machine is entered once per Bind.
    run.entered = true;
    for (StateMachineBehaviour* behaviour : compiled.machineBehaviours) {
        Engine::Guard(*this, "OnAnimMachineEnter",
                      [&] { behaviour->OnAnimMachineEnter(*this, compiled.machinePathHash); });
        if (Halted()) return;
    }
    // A jump asked for before the first update replaces the default state's entry.
    if (run.jump) {
        const PendingJump jump = *run.jump;
        // Cleared before Enter is notified, so a jump requested in that callback is kept for the
        // next update.
        run.jump.reset();
        const double start = JumpStart(layer, jump);
        // The last field marks a start at the very beginning, which lets events at time 0 fire.
        // Started further in, an event exactly at the start time is not met.
        run.current = StateRun{jump.state, start, start == 0};
    }
    Notify(StateCallback::Enter, layer, run.current);
}

void Animator::ApplyJump(int layer) {
    LayerRun& run = layers[static_cast<size_t>(layer)];
    const PendingJump jump = *run.jump;
    run.jump.reset();
    // An infinite time stands for no time given. Asking for the state already playing is then
    // ignored, while a finite time, even 0, exits and enters it again.
    if (std::isinf(jump.normalizedTime) && !run.inTransition && jump.state == run.current.state) return;
    const double start = JumpStart(layer, jump);

    if (jump.fadeDuration > 0) {
        // A cross-fade asked for during a transition starts from where that one was going.
        if (run.inTransition) FinishTransition(layer);
        // The fade length is passed as not fixed, so it is measured in lengths of the state being
        // left.
        if (!Halted()) StartTransition(layer, jump.state, start, false, jump.fadeDuration);
        return;
    }
    if (run.inTransition) {
        // Both states of a broken-off transition have been entered, so both get an Exit. The
        // destination is copied and the transition ended first, so the callbacks no longer see one
        // under way.
        const StateRun destination = run.next;
        run.inTransition = false;
        Notify(StateCallback::Exit, layer, run.current);
        if (Halted()) return;
        Notify(StateCallback::Exit, layer, destination);
    } else {
        Notify(StateCallback::Exit, layer, run.current);
    }
    if (Halted()) return;
    run.current = StateRun{jump.state, start, start == 0};
    Notify(StateCallback::Enter, layer, run.current);
}

double Animator::JumpStart(int layer, const PendingJump& jump) const noexcept {
    if (std::isinf(jump.normalizedTime)) return 0;
    // A time below 0 starts at the beginning; 1.5 in a state of 2 seconds starts at 3 seconds, in
    // its second pass.
    return std::max(0.0f, jump.normalizedTime) * StateAt(layer, jump.state).lengthSeconds;
}

void Animator::StartTransition(int layer, int destination, double startTime, bool fixedDuration,
                               double duration) {
    LayerRun& run = layers[static_cast<size_t>(layer)];
    const StateRun target{destination, startTime, startTime == 0};
    // Without a duration the source exits before the destination enters. A blended change runs the
    // other way: Enter comes now, and the source's Exit waits for FinishTransition.
    if (duration <= 0) {
        Notify(StateCallback::Exit, layer, run.current);
        if (Halted()) return;
        run.current = target;
        Notify(StateCallback::Enter, layer, run.current);
        return;
    }
    // Overwrites `next`, so callers end any transition under way first.
    run.next = target;
    run.inTransition = true;
    run.progress = 0;
    run.fixedDuration = fixedDuration;
    run.duration = duration;
    Notify(StateCallback::Enter, layer, run.next);
}

void Animator::FinishTransition(int layer) {
    LayerRun& run = layers[static_cast<size_t>(layer)];
    // The copy is needed because the destination takes over `current` before the Exit call; a
    // callback that queries the animator already sees the new state.
    const StateRun source = run.current;
    run.current = run.next;
    run.next = StateRun{};
    run.inTransition = false;
    run.progress = 0;
    Notify(StateCallback::Exit, layer, source);
}

double Animator::SecondsToFinishTransition(int layer) const noexcept {
    const LayerRun& run = layers[static_cast<size_t>(layer)];
    // A fixed duration is in seconds: at progress 0.25 of 0.4 seconds, 0.3 are left.
    if (run.fixedDuration) return (1 - run.progress) * run.duration;
    // A normalised duration is measured on the source state's own clock.
    const double rate = StateRate(layer, run.current.state);
    if (rate <= 0) return kNever;
    // A duration of 0.25 from a 2 second source takes 0.5 seconds at rate 1 and 0.25 at rate 2.
    return (1 - run.progress) * run.duration * StateAt(layer, run.current.state).lengthSeconds / rate;
}

void Animator::AdvanceStates(int layer, double seconds) {
    if (!(seconds > 0)) return;
    LayerRun& run = layers[static_cast<size_t>(layer)];
    if (!run.inTransition) {
        AdvanceRun(layer, run.current, seconds, 1);
        return;
    }
    const double toFinish = SecondsToFinishTransition(layer);
    // The step covers its share of what is left: at progress 0.2 with 0.4 seconds to go, a step of
    // 0.1 gains 0.2. The middle is then 0.3, so the source weighs 0.7 and the destination 0.3. A
    // transition that cannot finish gains nothing, yet its destination still plays.
    const double gained = toFinish == kNever ? 0 : (1 - run.progress) * std::min(1.0, seconds / toFinish);
    // Weights move linearly through the slice: its middle weighs the root motion exactly.
    const double middle = run.progress + gained / 2;
    AdvanceRun(layer, run.current, seconds, 1 - middle);
    AdvanceRun(layer, run.next, seconds, middle);
    run.progress = std::min(1.0, run.progress + gained);
}

void Animator::AdvanceRun(int layer, StateRun& run, double seconds, double weight) {
    const double clipSeconds = seconds * StateRate(layer, run.state);
    // A state standing still returns before fromStart is cleared, so an event at time 0 still
    // fires once it begins to move.
    if (!(clipSeconds > 0)) return;
    const AnimatorGraph::State& state = StateAt(layer, run.state);
    const double from = run.time;
    const double to = from + clipSeconds;
    if (const AnimationClip* clip = state.source->motion.get()) {
        const bool loop = state.source->loop;
        // Weight plays no part here: during a transition the events of both states are met in
        // full.
        clip->CollectEvents(from, to, loop, run.fromStart, metEvents);
        // Root motion comes from the base layer alone. A clip that does not loop stops
        // contributing at its end, although the run's time goes on growing.
        if (layer == 0) {
            const double played = clip->PlayedSeconds(from, to, loop) * weight;
            rootLocalDelta += clip->rootVelocity() * static_cast<float>(played);
            rootTurnDegrees += clip->rootTurnRate() * played;
        }
    }
    run.time = to;
    // From here on the start of a step is excluded, so an event on the border of two steps fires
    // once.
    run.fromStart = false;
}

// Finds the transition to take within `seconds` and how far into them it starts. StepLayer asks
// only while no transition is under way; conditions are tested as they stand now, not at the later
// moment.
const AnimatorGraph::Transition* Animator::NextTransition(int layer, double seconds, double& moment) const {
    const LayerRun& run = layers[static_cast<size_t>(layer)];
    const AnimatorGraph::Layer& compiled = graph->layers()[static_cast<size_t>(layer)];
    const AnimatorGraph::Transition* best = nullptr;
    double bestMoment = kNever;
    // The earliest transition wins; at equal moments the any-state list, then the state's own
    // list, each in order.
    const auto consider = [&](const AnimatorGraph::Transition& transition, bool fromAnyState) {
        if (fromAnyState && !transition.canTransitionToSelf && transition.destination == run.current.state)
            return;
        if (!ConditionsHold(transition)) return;
        // Without an exit time the transition is due at once.
        const double at = transition.hasExitTime ? SecondsToExit(layer, run.current, transition.exitTime) : 0;
        // The strict comparison keeps the first candidate on a tie, which gives the order stated
        // above.
        if (at > seconds + kTimeTolerance || !(at < bestMoment)) return;
        best = &transition;
        bestMoment = at;
    };
    for (const AnimatorGraph::Transition& transition : compiled.anyStateTransitions)
        consider(transition, true);
    for (const AnimatorGraph::Transition& transition : StateAt(layer, run.current.state).transitions) {
        consider(transition, false);
    }
    // The tolerance may accept a moment just past the step, so it is capped before the caller
    // spends it.
    moment = best != nullptr ? std::min(bestMoment, seconds) : 0;
    return best;
}

double Animator::SecondsToExit(int layer, const StateRun& run, float exitTime) const noexcept {
    const double length = StateAt(layer, run.state).lengthSeconds;
    const double normalized = run.time / length;
    double target = exitTime;
    // An exit time below 1 comes round in each pass. With length 2, time 2.5 and exit time 0.75,
    // the target is 1.75 lengths or 3.5 seconds, one second away at rate 1. Past that point in the
    // current pass, the exit is due at once.
    if (exitTime < 1) {
        const double pass = std::floor(normalized);
        if (normalized - pass + kTimeTolerance >= exitTime) return 0;
        target = pass + exitTime;
    } else if (normalized + kTimeTolerance >= exitTime) {
        return 0;
    }
    const double rate = StateRate(layer, run.state);
    if (rate <= 0) return kNever;
    return (target * length - run.time) / rate;
}

bool Animator::ConditionsHold(const AnimatorGraph::Transition& transition) const noexcept {
    // An empty list holds, so a transition without conditions depends on its exit time alone, or
    // is taken at once without one.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorGraph::Condition& c) {
                           return parameters.Holds(c.mode, c.parameter, c.threshold);
                       });
}

void Animator::ConsumeTriggers(const AnimatorGraph::Transition& transition) noexcept {
    for (const AnimatorGraph::Condition& condition : transition.conditions) {
        // Only triggers tested by the transition taken are used up; ordinary bools and other
        // triggers keep their values.
        if (condition.isTrigger) parameters.SetBool(condition.parameter, false);
    }
}

void Animator::NotifyUpdates() {
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        const LayerRun& run = layers[static_cast<size_t>(layer)];
        if (run.current.state < 0) continue;
        Notify(StateCallback::Update, layer, run.current);
        // A callback may have switched the animator off, so the check follows each notification
        // rather than each layer.
        if (Halted()) return;
        if (run.inTransition) Notify(StateCallback::Update, layer, run.next);
        if (Halted()) return;
    }
}

void Animator::WritePose() {
    if (!graph->hasCurves()) return;
    pose.Clear();
    Transform& root = transform();
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        const LayerRun& run = layers[static_cast<size_t>(layer)];
        if (run.current.state < 0) continue;
        // States are first blended within their layer, then that result enters the shared pose
        // with the layer's weight, in layer order.
        layerPose.Clear();
        const auto sample = [&](const StateRun& state, double weight) {
            const AnimatorState& source = *StateAt(layer, state.state).source;
            if (source.motion)
                source.motion->Sample(root, state.time, source.loop, static_cast<float>(weight), layerPose);
        };
        // At progress 0.3 the source is sampled with 0.7 and the destination with 0.3; outside a
        // transition the state has full weight.
        sample(run.current, run.inTransition ? 1 - run.progress : 1);
        if (run.inTransition) sample(run.next, run.progress);
        pose.Overlay(layerPose, run.weight);
    }
    // Transforms are written once, after all layers have been combined.
    pose.Apply();
}

void Animator::FireEvents() {
    if (metEvents.empty()) return;
    GameObject& object = gameObject();
    // Handlers cannot add to the list: the animator does not advance until this update ends.
    for (const AnimationEvent* event : metEvents) {
        Engine::Guard(*this, "animation event",
                      [&] { object.SendMessage(event->functionName, event->argument); });
        // If a handler halts the update, the remaining events are dropped, not kept for the next
        // one.
        if (Halted()) return;
    }
}

void Animator::HandOutRootMotion(float frameSeconds) {
    Transform& body = transform();
    const Quaternion rotation = body.rotation();
    // The gathered motion is in the object's own space; its rotation at this point turns it into
    // world space.
    lastDeltaPosition = rotation * rootLocalDelta;
    const Quaternion turn = Quaternion::AngleAxis(static_cast<float>(rootTurnDegrees), Vector3::up());
    // The turn is about the object's own up axis. Wrapping it in the rotation and its inverse
    // gives the same turn in world space, so it can be multiplied on from the left below.
    lastDeltaRotation = rotation * turn * Quaternion::Inverse(rotation);
    // Divided by the frame time before playbackSpeed, so playing twice as fast doubles the
    // velocity. A frame of no length gives zero.
    lastVelocity = frameSeconds > 0 ? lastDeltaPosition / frameSeconds : Vector3::zero();

    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
        const LayerRun& run = layers[static_cast<size_t>(layer)];
        if (run.current.state < 0) continue;
        Notify(StateCallback::Move, layer, run.current);
        if (Halted()) return;
        if (run.inTransition) Notify(StateCallback::Move, layer, run.next);
        if (Halted()) return;
    }

    // A component that handles root motion takes it away from the transform.
    bool handled = false;
    for (Component* component : gameObject().Components()) {
        if (component == this || !component->isActiveAndEnabled()) continue;
        if (!component->Overrides(OptionalCallback::RootMotion)) continue;
        // Overriding the callback is enough to take the motion from the transform, whatever the
        // handler does with it. Each such enabled component is called, not just the first.
        handled = true;
        Engine::Guard(*component, "OnRootMotion", [&] { component->OnRootMotion(); });
        if (Halted()) return;
    }
    if (!handled && rootMotionApplied) {
        // Position and rotation are read afresh, so the motion is added to wherever the callbacks
        // above left the object.
        body.SetPosition(body.position() + lastDeltaPosition);
        body.SetRotation(lastDeltaRotation * body.rotation());
    }
}

void Animator::Notify(StateCallback callback, int layer, const StateRun& run) {
    const AnimatorGraph::State& state = StateAt(layer, run.state);
    if (state.behaviours.empty()) return;
    // Taken once, so all behaviours of the state get the same info even if one of them changes a
    // parameter that drives its speed.
    const AnimatorStateInfo info = InfoOf(layer, run);
    const char* name = CallbackName(static_cast<int>(callback));
    for (StateMachineBehaviour* behaviour : state.behaviours) {
        Engine::Guard(*this, name, [&] {
            switch (callback) {
                case StateCallback::Enter:
                    behaviour->OnAnimStateEnter(*this, info, layer);
                    break;
                case StateCallback::Update:
                    behaviour->OnAnimStateUpdate(*this, info, layer);
                    break;
                case StateCallback::Exit:
                    behaviour->OnAnimStateExit(*this, info, layer);
                    break;
                case StateCallback::Move:
                    behaviour->OnAnimStateMove(*this, info, layer);
                    break;
            }
        });
        // Once the update is halted, the remaining behaviours of this state are not called.
        if (Halted()) return;
    }
}

}  // namespace engine
