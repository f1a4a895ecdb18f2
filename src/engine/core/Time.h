#pragma once

namespace hv {

/// Frame clock of the engine context. Game time is scaled; delayed calls run on it.
struct TimeState {
    float time = 0;          ///< scaled seconds since start
    float unscaledTime = 0;  ///< real seconds since start
    float deltaTime = 0;     ///< scaled seconds of this frame (fixedDeltaTime inside fixed steps)
    float unscaledDeltaTime = 0;   ///< real seconds of this frame (capped)
    float fixedDeltaTime = 0.02f;  ///< seconds of one physics step
    float fixedTime = 0;           ///< scaled time of the last fixed step
    float timeScale = 1;           ///< 0 stops fixed steps, delayed calls and game time
    float maximumDeltaTime = 0.333f;
    float smoothDeltaTime = 0;
    long frameCount = 0;
    float realtimeSinceStartup = 0;
    bool inFixedStep = false;
    float frameDelta = 0;  // scaled delta of the frame, kept while fixed steps run
};

/// Read access to the current engine's clock.
struct Time {
    static float time();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    /// Applies from the next phase; 0 stops game time.
    static void setTimeScale(float s);
    static long frameCount();
    static float realtimeSinceStartup();
    static float smoothDeltaTime();
};

}  // namespace hv
