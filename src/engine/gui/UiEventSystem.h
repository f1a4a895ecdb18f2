#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UiLayout.h"
#include "engine/math/Vector2.h"

namespace hv {

class Input;
class UiSelectable;

/// Routes pointers to the retained interface: a press goes to the topmost hit element under
/// it (or the control it belongs to); an element that is not an interactable control blocks
/// what lies below. A click is a press and a release over the same, still topmost control.
/// Each touch is its own pointer; the mouse counts only while no finger is down (so mouse
/// events a platform makes up from touches never click twice).
class UiEventSystem {
public:
    /// One frame of pointers. `nodes` is this frame's layout; `screenHeight` converts the
    /// input's bottom-left origin.
    void process(const std::vector<UiNode>& nodes, const Input& input, float screenHeight);
    /// The topmost hit element under `point` (screen pixels, top-left), or nullptr.
    static const UiNode* hit(const std::vector<UiNode>& nodes, Vector2 point);
    /// The control a press at `point` would go to, or nullptr (nothing there, or blocked).
    static UiSelectable* raycast(const std::vector<UiNode>& nodes, Vector2 point);
    /// A press and release at `point` now; true when a control was clicked.
    bool click(const std::vector<UiNode>& nodes, Vector2 point);
    /// Forgets pressed and hovered controls (scene changes).
    void reset();

private:
    struct Track {
        int id = 0;  // -1 for the mouse, else the finger id
        Ref<UiSelectable> pressed;
        bool seen = false;
    };
    void press(const std::vector<UiNode>& nodes, int id, Vector2 point);
    void drag(int id, Vector2 point);
    void release(const std::vector<UiNode>& nodes, int id, Vector2 point, bool canceled);
    Track* track(int id);
    void setHovered(UiSelectable* s);

    std::vector<Track> tracks_;
    Ref<UiSelectable> hovered_;
};

}  // namespace hv
