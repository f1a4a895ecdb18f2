/*
 * Builds dialog widgets by stacking components on plain objects: node() makes the object, placed()
 * gives it a rect, and the image, text and button helpers add what is drawn. The helpers return
 * the component, or the object for the plain ones, so callers can adjust it afterwards.
 */
#include "content/ui/UiBuild.h"

#include "engine/core/Api.h"
#include "engine/gui/UiButton.h"
#include "engine/gui/UiImage.h"
#include "engine/gui/UiRect.h"
#include "engine/gui/UiText.h"

namespace content::ui {

hv::GameObject* node(hv::GameObject* parent, const std::string& name) {
    return hv::createObject(name, parent ? &parent->transform() : nullptr);
}

hv::GameObject* placed(hv::GameObject* parent, const std::string& name, const hv::Rect& r) {
    hv::GameObject* g = node(parent, name);
    g->addComponent<hv::UiRect>()->setRect(r);
    return g;
}

hv::UiImage* image(hv::GameObject* parent, const std::string& name, const hv::Rect& r,
                   hv::Color color, hv::TextureRef texture) {
    auto* img = placed(parent, name, r)->addComponent<hv::UiImage>();
    img->color = color;
    img->texture = std::move(texture);
    return img;
}

hv::UiText* text(hv::GameObject* parent, const std::string& name, const hv::Rect& r, int size,
                 hv::TextAnchor align, const std::string& s, hv::Color color) {
    auto* t = placed(parent, name, r)->addComponent<hv::UiText>();
    t->text = s;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->effect = hv::TextEffect::Shadow;
    t->effectColor = {0, 0, 0, 0.8f};
    return t;
}

hv::UiButton* button(hv::GameObject* parent, const std::string& name, const hv::Rect& r,
                     const std::string& label, hv::Color color, std::function<void()> onClick) {
    hv::GameObject* g = placed(parent, name, r);
    g->addComponent<hv::UiImage>()->color = color;
    auto* b = g->addComponent<hv::UiButton>();
    // An empty function is left out of the list, since calling one would throw.
    if (onClick) b->onClick.push_back(std::move(onClick));
    // caption() finds this child by the name "Text", so renaming it here would make that lookup
    // return null.
    auto* t = node(g, "Text")->addComponent<hv::UiText>();
    t->text = label;
    t->fontSize = 20;
    t->bold = true;
    t->alignment = hv::TextAnchor::MiddleCenter;
    t->effect = hv::TextEffect::Shadow;
    t->effectColor = {0, 0, 0, 0.6f};
    return b;
}

hv::UiText* caption(hv::UiButton* b) {
    if (!b) return nullptr;
    hv::Transform* t = b->transform().find("Text");
    // Null also covers a button without such a child, or a child without a text component, so
    // callers must check the result.
    return t ? t->gameObject().getComponent<hv::UiText>() : nullptr;
}

hv::GameObject* framedPanel(hv::GameObject* frame) {
    frame->addComponent<hv::UiImage>()->color = Palette::rim;
    hv::GameObject* body = node(frame, "Body");
    // The inset of 3 units on each side is what exposes the rim: a 200 × 100 frame gets a 194 × 94
    // body. Content placed in the returned body is therefore offset by 3 from the frame's corner.
    body->addComponent<hv::UiRect>()->stretch({3, 3, 3, 3});
    body->addComponent<hv::UiImage>()->color = Palette::panel;
    return body;
}

}  // namespace content::ui
