/*
 * Gives components a static way into the immediate-mode GUI, holding no state of its own: a call
 * finds the current GuiSystem, forwards to it and is done. When none is found, getters answer with
 * neutral values and the rest is skipped. Overloads without a style take one from the skin in
 * force at that moment, so setSkin affects only the calls that follow it.
 */
#include "engine/gui/Gui.h"

#include "engine/gui/GuiSystem.h"

namespace hv {

namespace {
// Looked up afresh on each call rather than cached, so the answer follows the engine that exists
// now; null without an engine or when it has no GuiSystem.
GuiSystem* gui() {
    return GuiSystem::current();
}
}  // namespace

void Gui::label(const Rect& r, std::string_view text) {
    if (GuiSystem* g = gui()) g->label(r, text, g->skin()->label());
}
void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
    if (GuiSystem* g = gui()) g->label(r, text, style);
}
// An unknown name still draws, because the skin's style() answers a miss with its default style.
void Gui::label(const Rect& r, std::string_view text, std::string_view styleName) {
    if (GuiSystem* g = gui()) g->label(r, text, g->skin()->style(styleName));
}
void Gui::box(const Rect& r, std::string_view text) {
    if (GuiSystem* g = gui()) g->box(r, text, g->skin()->box());
}
void Gui::box(const Rect& r, std::string_view text, const GuiStyle& style) {
    if (GuiSystem* g = gui()) g->box(r, text, style);
}
// The && keeps the skin from being read through a null system. The same call records the button
// and reports its click, so it has to be made in every GUI pass in which the button should show.
bool Gui::button(const Rect& r, std::string_view text) {
    GuiSystem* g = gui();
    return g && g->button(r, text, g->skin()->button());
}
bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
    GuiSystem* g = gui();
    return g && g->button(r, text, style);
}
bool Gui::button(const Rect& r, std::string_view text, std::string_view styleName) {
    GuiSystem* g = gui();
    return g && g->button(r, text, g->skin()->style(styleName));
}
bool Gui::button(const Rect& r, const TextureRef& image, const GuiStyle& style) {
    GuiSystem* g = gui();
    return g && g->button(r, image, style);
}
void Gui::drawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode) {
    if (GuiSystem* g = gui()) g->drawTexture(r, texture, mode);
}
void Gui::drawTextureWithTexCoords(const Rect& r, const TextureRef& texture,
                                   const Rect& texCoords) {
    if (GuiSystem* g = gui()) g->drawTextureWithTexCoords(r, texture, texCoords);
}
Vector2 Gui::calcSize(std::string_view text, const GuiStyle& style) {
    GuiSystem* g = gui();
    return g ? g->calcSize(text, style) : Vector2{};
}

Color Gui::color() {
    GuiSystem* g = gui();
    return g ? g->color() : Color::white();
}
void Gui::setColor(Color c) {
    if (GuiSystem* g = gui()) g->setColor(c);
}
int Gui::depth() {
    GuiSystem* g = gui();
    return g ? g->depth() : 0;
}
void Gui::setDepth(int d) {
    if (GuiSystem* g = gui()) g->setDepth(d);
}
Matrix4 Gui::matrix() {
    GuiSystem* g = gui();
    return g ? g->matrix() : Matrix4::identity();
}
void Gui::setMatrix(const Matrix4& m) {
    if (GuiSystem* g = gui()) g->setMatrix(m);
}
// Adds to the matrix in force instead of replacing it, so two calls accumulate; a GuiMatrixScope
// around them brings the old matrix back.
void Gui::rotateAroundPivot(float angleDegrees, Vector2 pivot) {
    if (GuiSystem* g = gui()) g->rotateAroundPivot(angleDegrees, pivot);
}
void Gui::scaleAroundPivot(Vector2 scale, Vector2 pivot) {
    if (GuiSystem* g = gui()) g->scaleAroundPivot(scale, pivot);
}
std::shared_ptr<GuiSkin> Gui::skin() {
    GuiSystem* g = gui();
    return g ? g->skin() : nullptr;
}
void Gui::setSkin(std::shared_ptr<GuiSkin> skin) {
    if (GuiSystem* g = gui()) g->setSkin(std::move(skin));
}

}  // namespace hv
