#pragma once

namespace hv {
class GameObject;
}

namespace game {

/// What the pause dialog needs of the control layout (`ManageGUI` on the scene object
/// "GuiControl"), which implements it: the scene objects of its steering-wheel pad
/// (`guiSteerPad`) and horizontal steering pad (`guiRightPad`).
struct ControlPads {
    virtual ~ControlPads() = default;
    /// The steering wheel pad's object, or nullptr.
    virtual hv::GameObject* steerPadObject() const = 0;
    /// The horizontal steering pad's object, or nullptr.
    virtual hv::GameObject* rightPadObject() const = 0;
    /// Whether the on-screen driving controls are in play (a touch platform); on a desktop
    /// the keyboard and pad drive and the controls stay hidden.
    virtual bool touchControls() const = 0;
};

}  // namespace game
