#pragma once
// The engine's clocks, in seconds. Virtual: the frame driver advances them by
// the frame time it is given, so runs are deterministic; real time follows
// the same driver.

namespace engine {

class Time {
public:
    // Scaled frame time; inside a physics step, the fixed step.
    [[nodiscard]] static float deltaTime() noexcept;
    [[nodiscard]] static float unscaledDeltaTime() noexcept { return unscaledDelta; }
    // Scaled game time since start; inside a physics step, the step's time.
    [[nodiscard]] static double time() noexcept;
    [[nodiscard]] static double unscaledTime() noexcept { return unscaledNow; }
    [[nodiscard]] static double realtimeSinceStartup() noexcept { return realNow; }
    [[nodiscard]] static double fixedTime() noexcept { return fixedNow; }
    [[nodiscard]] static float fixedDeltaTime() noexcept { return fixedStep; }
    static void SetFixedDeltaTime(float seconds);
    [[nodiscard]] static float timeScale() noexcept { return scale; }
    static void SetTimeScale(float value);
    // Frames started since the engine began; the first frame is 1.
    [[nodiscard]] static int frameCount() noexcept { return frames; }
    [[nodiscard]] static bool inPhysicsStep() noexcept { return physicsStepRunning; }
    // Longest scaled time one frame may bring to the physics steps.
    [[nodiscard]] static float maximumDeltaTime() noexcept { return maximumDelta; }

private:
    friend class Engine;
    static void Reset() noexcept;

    static inline float delta = 0;
    static inline float unscaledDelta = 0;
    static inline double now = 0;
    static inline double unscaledNow = 0;
    static inline double realNow = 0;
    static inline double fixedNow = 0;
    static inline float fixedStep = 0.02f;
    static inline float scale = 1;
    static inline float maximumDelta = 1.0f / 3.0f;
    static inline int frames = 0;
    static inline bool physicsStepRunning = false;
};

}  // namespace engine
