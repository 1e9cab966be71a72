#pragma once
// The state-machine animator. It plays an AnimatorController: per layer one state, or two while a
// transition blends them; it calls the states' behaviours, fires the clips' events as calls by
// name on its object, writes the clips' transform curves and hands out root motion. It advances
// in the frame's Animation phase (animation_pass.h) or by hand with Update. The order of the
// callbacks within one update is listed in engine/animation/README.md.
//
// While the animator is not initialised (no controller, or not enabled on an active object),
// writes and Play are ignored with a warning and reads answer defaults. Disabling it, or
// deactivating its object, drops its state; enabling it again starts from the default states
// with default parameter values. Queries and layer weights take a layer index below
// layerCount(); another throws std::out_of_range while the animator is initialised.

#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/pose_blend.h"
#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Animator final : public Component {
public:
    Animator() = default;
    // A copy plays the same controller with settings copied and fresh behaviours and state.
    Animator(const Animator& other);
    ~Animator() override;

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;

public:  // set-up
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& runtimeAnimatorController()
        const noexcept {
        return controller;
    }
    // Compiles the controller (content errors throw std::invalid_argument), makes this animator's
    // behaviours and, on an active animator, binds at once. Not allowed inside its own update.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> value);
    [[nodiscard]] float speed() const noexcept { return playbackSpeed; }
    void SetSpeed(float value) noexcept { playbackSpeed = value; }  // 0 freezes; below 0 counts as 0
    [[nodiscard]] bool applyRootMotion() const noexcept { return rootMotionApplied; }
    void SetApplyRootMotion(bool value) noexcept { rootMotionApplied = value; }
    [[nodiscard]] bool isInitialized() const noexcept { return bound; }
    [[nodiscard]] int layerCount() const noexcept;
    [[nodiscard]] float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // the first layer stays at 1

public:  // parameters
    [[nodiscard]] static int StringToHash(std::string_view name) noexcept {
        return engine::StringToHash(name);
    }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    [[nodiscard]] bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    [[nodiscard]] bool GetBool(int id) const;
    [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    [[nodiscard]] float GetFloat(int id) const;
    [[nodiscard]] int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    [[nodiscard]] int GetInteger(int id) const;
    // A trigger that is set and that no transition has taken yet.
    [[nodiscard]] bool IsTriggerPending(std::string_view name) const {
        return IsTriggerPending(StringToHash(name));
    }
    [[nodiscard]] bool IsTriggerPending(int id) const;

public:  // states
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Jumps to the state (short name, full path, or either's hash) at the next update. Layer -1
    // takes the first layer that has it. With kKeepTime a state that already plays goes on where
    // it is and another starts at 0; a given normalised time restarts even the playing state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // As Play, blending from the playing state over a fraction of its length (0 is a Play).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime) {
        CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
    }
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    // Back to the default states and the default parameter values, at once (after the update
    // when called from inside it). No exit callbacks; the machines are entered again.
    void Rebind();
    // Advances by `deltaSeconds` (times speed) now, with every callback, as a frame does.
    void Update(float deltaSeconds);

public:  // queries
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition; an empty record when none runs.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    // Root motion of the last update, in world space; velocity is per second of frame time.
    [[nodiscard]] Vector3 deltaPosition() const noexcept { return lastDeltaPosition; }
    [[nodiscard]] Quaternion deltaRotation() const noexcept { return lastDeltaRotation; }
    [[nodiscard]] Vector3 velocity() const noexcept { return lastVelocity; }
    template <class T>
    [[nodiscard]] T* GetBehaviour() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetBehaviours() const;

private:  // run-time state of one layer
    struct StateRun {
        int state = -1;
        double time = 0;        // clip seconds since the state started; grows past the length
        bool fromStart = true;  // started at time 0 and not advanced since: events at 0 count
    };
    struct PendingJump {
        int state;
        float normalizedTime;  // kKeepTime: keep a playing state's time, else 0
        float fadeDuration;    // normalised; 0 for a jump
    };
    struct LayerRun {
        StateRun current;
        StateRun next;
        bool inTransition = false;
        bool entered = false;  // the machine's entry ran since binding
        double progress = 0;   // 0..1 through the running transition
        bool fixedDuration = true;
        double duration = 0;  // seconds, or normalised to the source's length
        float weight = 1;
        std::optional<PendingJump> jump;
    };

private:  // binding and the update's steps
    static void AdvanceInPass(Component& player, float deltaSeconds);
    void Bind();
    void Unbind() noexcept;
    void Advance(float deltaSeconds);
    void StepLayer(int layer, double seconds);
    void EnterMachine(int layer);
    void ApplyJump(int layer);
    // Clip seconds at which a jump lands: 0 when the time is kept.
    [[nodiscard]] double JumpStart(int layer, const PendingJump& jump) const noexcept;
    void StartTransition(int layer, int destination, double startTime, bool fixedDuration, double duration);
    void FinishTransition(int layer);
    void AdvanceStates(int layer, double seconds);
    void AdvanceRun(int layer, StateRun& run, double seconds, double weight);
    [[nodiscard]] const AnimatorGraph::Transition* NextTransition(int layer, double seconds,
                                                                  double& moment) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorGraph::Transition& transition) const noexcept;
    void ConsumeTriggers(const AnimatorGraph::Transition& transition) noexcept;
    [[nodiscard]] double SecondsToExit(int layer, const StateRun& run, float exitTime) const noexcept;
    [[nodiscard]] double SecondsToFinishTransition(int layer) const noexcept;
    [[nodiscard]] double StateRate(int layer, int state) const noexcept;
    void NotifyUpdates();
    void WritePose();
    void FireEvents();
    void HandOutRootMotion(float frameSeconds);

private:  // callbacks and checks
    enum class StateCallback { Enter, Update, Exit, Move };
    void Notify(StateCallback callback, int layer, const StateRun& run);
    [[nodiscard]] AnimatorStateInfo InfoOf(int layer, const StateRun& run) const;
    [[nodiscard]] bool Halted() const noexcept { return haltUpdate; }
    [[nodiscard]] int ParameterFor(int id, AnimatorControllerParameterType type, const char* call) const;
    [[nodiscard]] bool ReadyFor(const char* call) const;
    [[nodiscard]] const AnimatorGraph::State& StateAt(int layer, int state) const;

private:
    // set-up
    std::shared_ptr<const AnimatorController> controller;
    float playbackSpeed = 1;
    bool rootMotionApplied = true;
    // compiled controller and state
    std::unique_ptr<AnimatorGraph> graph;
    AnimatorParameters parameters;
    std::vector<LayerRun> layers;
    bool bound = false;
    // the update under way, and what callbacks asked for during it
    bool updating = false;
    bool haltUpdate = false;
    bool rebindAfterUpdate = false;
    bool unbindAfterUpdate = false;
    std::vector<const AnimationEvent*> metEvents;
    PoseBlend pose;
    PoseBlend layerPose;
    Vector3 rootLocalDelta = Vector3::zero();  // in the object's space
    double rootTurnDegrees = 0;
    // root motion of the last update
    Vector3 lastDeltaPosition = Vector3::zero();
    Quaternion lastDeltaRotation = Quaternion::identity();
    Vector3 lastVelocity = Vector3::zero();
};

template <class T>
T* Animator::GetBehaviour() const {
    if (!graph) return nullptr;
    for (const auto& behaviour : graph->behaviours()) {
        if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
    std::vector<T*> found;
    if (!graph) return found;
    for (const auto& behaviour : graph->behaviours()) {
        if (auto* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
    }
    return found;
}

}  // namespace engine
