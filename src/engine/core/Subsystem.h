#pragma once

namespace hv {

/// A module that joins the frame (physics, GUI, audio, renderer). Subsystems run in the order
/// they were added to the engine.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// After the FixedUpdate of all components: advance `dt` seconds and deliver contacts.
    virtual void fixedStep(float /*dt*/) {}
    /// After LateUpdate, before the components' onGUI calls: open the GUI frame.
    virtual void beginGUI() {}
    /// After the onGUI calls: drawing (3D and the GUI recorded this frame).
    virtual void render() {}
    /// After the old scene's objects were destroyed, before the new scene is built.
    virtual void sceneUnloaded() {}
    /// When the application is paused (true) or resumed (false).
    virtual void applicationPause(bool /*paused*/) {}
};

}  // namespace hv
