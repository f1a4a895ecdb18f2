/*
 * Turns touches and the left mouse button into press, drag, release, click and hover changes on
 * retained controls. A held pointer has a track, keyed by finger id or -1 for the mouse, that
 * remembers the control it pressed, so drags and the release go there wherever the pointer moves.
 * Control callbacks run synchronously inside these calls.
 */
#include "engine/gui/UiEventSystem.h"

#include <algorithm>

#include "engine/gui/UiElement.h"
#include "engine/gui/UiSelectable.h"
#include "engine/input/Input.h"

namespace hv {

const UiNode* UiEventSystem::hit(const std::vector<UiNode>& nodes, Vector2 point) {
    // Walks backwards because later nodes lie on top; the first match wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->element->isHitTarget() && it->element->isActiveAndEnabled() &&
            it->rect.contains(point))
            return &*it;
    return nullptr;
}

UiSelectable* UiEventSystem::raycast(const std::vector<UiNode>& nodes, Vector2 point) {
    const UiNode* n = hit(nodes, point);
    if (!n) return nullptr;
    UiSelectable* s = n->selectable ? n->selectable : dynamic_cast<UiSelectable*>(n->element);
    // A hit on a label inside a button resolves to the button through its ancestors.
    if (!s) s = n->element->gameObject().getComponentInParent<UiSelectable>();
    // Whatever is on top takes the pointer; a control that cannot take it now just blocks.
    return s && s->acceptsInput() ? s : nullptr;
}

UiEventSystem::Track* UiEventSystem::track(int id) {
    for (Track& t : tracks_)
        if (t.id == id) return &t;
    return nullptr;
}

void UiEventSystem::press(const std::vector<UiNode>& nodes, int id, Vector2 point) {
    Track* t = track(id);
    if (!t) {
        tracks_.push_back({id, {}, false});
        t = &tracks_.back();
    }
    UiSelectable* s = raycast(nodes, point);
    // A press that finds no control still keeps a track, holding null, so sliding onto a button
    // afterwards neither drags nor clicks it.
    t->pressed = s;
    if (s) {
        s->pressed_ = true;
        s->pointerDown(point);
    }
}

void UiEventSystem::drag(int id, Vector2 point) {
    Track* t = track(id);
    UiSelectable* s = t ? t->pressed.get() : nullptr;
    if (s && s->acceptsInput()) s->pointerDrag(point);
}

void UiEventSystem::release(const std::vector<UiNode>& nodes, int id, Vector2 point,
                            bool canceled) {
    Track* t = track(id);
    if (!t) return;
    UiSelectable* s = t->pressed.get();
    // The track goes before the check below, which must see other pointers only: with two fingers
    // on one button, lifting one leaves pressed_ true. The erase invalidates t, hence the earlier
    // copy into s.
    std::erase_if(tracks_, [id](const Track& k) { return k.id == id; });
    if (!s) return;
    s->pressed_ = std::any_of(tracks_.begin(), tracks_.end(),
                              [s](const Track& k) { return k.pressed.get() == s; });
    if (!s->acceptsInput()) return;
    s->pointerUp(point);
    // A click needs the release over the same control; if pointerUp made it refuse input, raycast
    // returns null and no click follows.
    if (!canceled && raycast(nodes, point) == s) s->pointerClick();
}

void UiEventSystem::setHovered(UiSelectable* s) {
    UiSelectable* old = hovered_.get();
    if (old == s) return;
    if (old) old->hovered_ = false;
    hovered_ = s;
    if (s) s->hovered_ = true;
}

void UiEventSystem::process(const std::vector<UiNode>& nodes, const Input& input,
                            float screenHeight) {
    auto toGui = [screenHeight](Vector2 p) { return Vector2{p.x, screenHeight - p.y}; };
    for (const Touch& t : input.touches()) {
        Vector2 p = toGui(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                press(nodes, t.fingerId, p);
                break;
            case TouchPhase::Moved:
                drag(t.fingerId, p);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                release(nodes, t.fingerId, p, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // Touches take precedence: the mouse is ignored and nothing stays hovered in such a frame.
    if (input.touchCount() > 0) {
        setHovered(nullptr);
        return;
    }
    Vector2 p = toGui(input.mousePosition());
    if (input.getMouseButtonDown(0))
        press(nodes, -1, p);
    else if (input.getMouseButton(0))
        drag(-1, p);
    else if (input.getMouseButtonUp(0))
        release(nodes, -1, p, false);
    setHovered(input.getMouseButton(0) ? nullptr : raycast(nodes, p));
}

bool UiEventSystem::click(const std::vector<UiNode>& nodes, Vector2 point) {
    UiSelectable* s = raycast(nodes, point);
    if (!s) return false;
    s->pointerDown(point);
    // Each callback may disable the control, so acceptance is asked again before the next one; the
    // result is true regardless.
    if (s->acceptsInput()) s->pointerUp(point);
    if (s->acceptsInput()) s->pointerClick();
    return true;
}

void UiEventSystem::reset() {
    // Tracks are dropped without pointerUp or a click; a later release for such a pointer finds no
    // track and returns.
    for (Track& t : tracks_)
        if (UiSelectable* s = t.pressed.get()) s->pressed_ = false;
    tracks_.clear();
    setHovered(nullptr);
}

}  // namespace hv
