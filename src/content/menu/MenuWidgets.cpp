/*
 * Builds the menu's widgets from plain rects, images and texts. Almost everything rests on one
 * placing step, `pinned`: pictures and labels go through it, and the tick box, rating bar and
 * toast box are put together from those. The push button instead takes a finished button from the
 * `ui` helpers and pins it afterwards. Nothing is remembered between calls; what a caller must
 * still set, it sets through the returned object or component.
 */
#include "content/menu/MenuWidgets.h"

#include "content/menu/MenuArt.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Api.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiText.h"
#include "engine/gui/UiToggle.h"
#include "game/menu/Toast.h"

namespace content::menu {

// Both anchors are the same point, so the size comes from the offsets alone and only the position
// follows the parent. Pinned to `topRight`, `r` = {-110, 10, 100, 40} gives offsets (-110, 10) to
// (-10, 50): a 100 by 40 box ending 10 units short of the right edge.
hv::GameObject* pinned(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                       const hv::Rect& r) {
    hv::GameObject* g = ui::node(parent, name);
    auto* rect = g->addComponent<hv::UiRect>();
    rect->anchorMin = rect->anchorMax = at;
    rect->offsetMin = {r.x, r.y};
    rect->offsetMax = {r.x + r.width, r.y + r.height};
    return g;
}

hv::GameObject* filling(hv::GameObject* parent, const std::string& name) {
    hv::GameObject* g = ui::node(parent, name);
    g->addComponent<hv::UiRect>()->stretch();
    return g;
}

hv::UiImage* picture(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                     const hv::Rect& r, hv::Color color, hv::TextureRef texture) {
    auto* img = pinned(parent, name, at, r)->addComponent<hv::UiImage>();
    img->color = color;
    img->texture = std::move(texture);
    img->raycastTarget = false;
    return img;
}

hv::UiText* label(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                  const hv::Rect& r, int size, hv::TextAnchor align, const std::string& text,
                  hv::Color color) {
    auto* t = pinned(parent, name, at, r)->addComponent<hv::UiText>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->effect = hv::TextEffect::Shadow;
    t->effectColor = {0, 0, 0, 0.8f};
    return t;
}

hv::UiButton* pushButton(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                         const hv::Rect& r, const std::string& caption, hv::Color color,
                         std::function<void()> onClick, int fontSize) {
    hv::UiButton* b =
        ui::button(parent, name, {0, 0, r.width, r.height}, caption, color, std::move(onClick));
    // The button was made at the origin with its final size. Anchors and offsets are rewritten
    // together because offsets count from the anchors.
    auto* rect = b->gameObject().getComponent<hv::UiRect>();
    rect->anchorMin = rect->anchorMax = at;
    rect->offsetMin = {r.x, r.y};
    rect->offsetMax = {r.x + r.width, r.y + r.height};
    if (hv::UiText* t = ui::caption(b)) t->fontSize = fontSize;
    return b;
}

// All inner sizes follow from the row's height. A 200 by 24 row gives a 24-unit box, a 20-unit
// inner square and a label from x = 32 that is 168 wide, ending at the row's edge. The row must be
// wider than its height plus 8, or the label has no width left.
hv::UiToggle* tickBox(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                      const hv::Rect& r, const std::string& text, int fontSize) {
    hv::GameObject* row = pinned(parent, name, at, r);
    auto* toggle = row->addComponent<hv::UiToggle>();
    const float box = r.height;
    hv::UiImage* frame =
        picture(row, "Box", anchor::topLeft, {0, 0, box, box}, {0.85f, 0.89f, 1, 1});
    picture(&frame->gameObject(), "Inner", anchor::topLeft, {2, 2, box - 4, box - 4},
            {0.08f, 0.12f, 0.24f, 1});
    // Larger than the box on purpose: it overhangs by 2 units left and right and 4 above, and ends
    // flush with the bottom.
    hv::UiImage* tick = picture(&frame->gameObject(), "Checkmark", anchor::topLeft,
                                {-2, -4, box + 4, box + 4}, hv::Color::white(), MenuArt::tick());
    toggle->setGraphic(tick);
    label(row, "Label", anchor::topLeft, {box + 8, 0, r.width - box - 8, box}, fontSize,
          hv::TextAnchor::MiddleLeft, text);
    return toggle;
}

// The fill sits 2 units inside the track, so a 100 by 10 bar has a 96 by 6 fill. The share shown
// is not set here; the caller sets it on the returned image.
hv::UiImage* ratingBar(hv::GameObject* parent, const std::string& name, hv::Vector2 at,
                       const hv::Rect& r, hv::Color fill) {
    hv::UiImage* track = picture(parent, name, at, r, {0.08f, 0.1f, 0.18f, 0.9f});
    hv::UiImage* bar = picture(&track->gameObject(), "Fill", anchor::topLeft,
                               {2, 2, r.width - 4, r.height - 4}, fill);
    bar->type = hv::UiImage::Type::Filled;
    bar->fillMethod = hv::UiImage::FillMethod::Horizontal;
    return bar;
}

void toastBox(hv::GameObject* canvas) {
    hv::UiImage* box =
        picture(canvas, "Toast", anchor::top, {-150, 66, 300, 48}, {0.02f, 0.03f, 0.08f, 0.85f});
    // The "Text" child does not exist yet when this component is added.
    box->gameObject().addComponent<game::Toast>();
    label(&box->gameObject(), "Text", anchor::topLeft, {0, 0, 300, 48}, 22,
          hv::TextAnchor::MiddleCenter, "", {1, 0.85f, 0.4f, 1});
}

}  // namespace content::menu
