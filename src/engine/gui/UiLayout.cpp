/*
 * Flattens a world's canvases into one back-to-front list of elements with their pixel rects.
 * collect picks the live outermost canvases and orders them by sortingOrder, then visit walks each
 * hierarchy. Rects are resolved in canvas units on the way down and scaled to pixels only for the
 * output.
 */
#include "engine/gui/UiLayout.h"

#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UiElement.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiSelectable.h"

namespace hv {

namespace {

bool live(const Component* c) {
    return !c->isDestroyed() && c->isActiveAndEnabled();
}

}  // namespace

// Depth first in sibling order, so later elements draw over earlier ones and their parents.
void UiLayout::visit(GameObject& g, const Rect& parent, float scale, std::vector<UiNode>& out) {
    if (g.isDestroyed() || !g.activeInHierarchy()) return;
    Rect r = parent;
    UiSelectable* selectable = nullptr;
    for (const auto& c : g.components()) {
        if (c->isDestroyed()) continue;
        if (auto* ur = dynamic_cast<UiRect*>(c.get()); ur && ur->enabled()) r = ur->resolve(parent);
        // The first live selectable wins. It is found before the second loop so that each element
        // of the object carries it, whatever the component order.
        if (auto* s = dynamic_cast<UiSelectable*>(c.get()); s && !selectable && live(s))
            selectable = s;
    }
    Rect screen{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    for (const auto& c : g.components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (!e || !live(e)) continue;
        e->screenRect_ = screen;
        out.push_back({e, selectable, screen, scale});
    }
    // Children get the unscaled rect; passing the pixel rect would apply the scale again at each
    // level.
    for (GameObject* child : g.transform().children())
        visit(*child, r, scale, out);
}

void UiLayout::collect(World& world, int width, int height, std::vector<UiNode>& out,
                       std::vector<Canvas*>& canvases) {
    out.clear();
    canvases.clear();
    for (Component* c : world.componentsOf<Canvas>()) {
        auto* canvas = static_cast<Canvas*>(c);
        if (!live(canvas)) continue;
        Transform* up = canvas->transform().parent();
        if (up && up->gameObject().getComponentInParent<Canvas>()) continue;  // part of another
        // Insertion keeps creation order among equal sorting orders; canvases are few.
        auto at = canvases.end();
        // With orders 0 and 5 stored, a new 0 steps back over the 5 and stops at the equal 0,
        // giving 0, 0, 5.
        while (at != canvases.begin() && (*(at - 1))->sortingOrder > canvas->sortingOrder)
            --at;
        canvases.insert(at, canvas);
    }
    for (Canvas* canvas : canvases)
        visit(canvas->gameObject(), canvas->canvasRect(width, height),
              canvas->scaleFactor(width, height), out);
}

}  // namespace hv
