#pragma once

#include "engine/gui/UiElement.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace hv {

/// Tints of a control's looks; they multiply the colour of the images on its object.
struct UiColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the controls that take pointer input (buttons, toggles, sliders). The event system
/// sends them the pointer; only active, enabled and interactable controls receive anything.
class UiSelectable : public UiElement {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    UiColorBlock colors;

    /// The look of the control now (Disabled whenever it is not interactable).
    State state() const;
    /// The tint of the current look.
    Color currentTint() const;
    /// True when it may receive pointer input now.
    bool acceptsInput() const { return interactable && isActiveAndEnabled(); }

    // Pointer hooks, screen pixels with the top-left origin. Called by the event system.
    /// A pointer went down on this control.
    virtual void pointerDown(Vector2 /*point*/) {}
    /// The pointer that went down here moved (it may be outside the rect).
    virtual void pointerDrag(Vector2 /*point*/) {}
    /// That pointer went up (anywhere).
    virtual void pointerUp(Vector2 /*point*/) {}
    /// It went up over this control, which is still the topmost under it.
    virtual void pointerClick() {}

private:
    friend class UiEventSystem;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace hv
