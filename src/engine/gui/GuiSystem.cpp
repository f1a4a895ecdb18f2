/*
 * Runs the GUI of a frame. beginGUI() clears the list, resets the drawing state, reads the pointer
 * and passes input to the retained interface. The immediate calls then append commands stamped
 * with the current colour, matrix and depth, and buttons decide their clicks from the pointer
 * state read earlier, so beginGUI() has to come first. endGUI() sorts those commands and puts
 * screen textures and retained elements after them. The inverse matrix is kept beside the matrix
 * to bring the pointer into a control's own space.
 */
#include "engine/gui/GuiSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextPlacement.h"
#include "engine/gui/UiElement.h"
#include "engine/gui/UiSelectable.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace hv {

namespace {

// Affine maps of the GUI plane (x right, y down) as 4x4 matrices.
Matrix4 translation(Vector2 t) {
    Matrix4 m;
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    return m;
}

// At 90 degrees c is 0 and s is 1, so (1, 0) becomes (0, 1): a point to the right of the origin
// ends up below it.
Matrix4 rotation(float degrees) {
    float a = degrees * mathf::DEG2RAD;
    float c = std::cos(a), s = std::sin(a);
    Matrix4 m;
    // With y pointing down, this turns +x toward +y: clockwise on screen.
    m.at(0, 0) = c;
    m.at(0, 1) = -s;
    m.at(1, 0) = s;
    m.at(1, 1) = c;
    return m;
}

Matrix4 scaling(Vector2 s) {
    Matrix4 m;
    m.at(0, 0) = s.x;
    m.at(1, 1) = s.y;
    return m;
}

}  // namespace

GuiSystem::GuiSystem() : GuiSystem(FontLibrary::Options{}) {}

GuiSystem::GuiSystem(FontLibrary::Options fontOptions)
    : fonts_(std::move(fontOptions)),
      builtInSkin_(std::make_shared<GuiSkin>()),
      skin_(builtInSkin_) {}

GuiSystem::~GuiSystem() = default;

// Installing twice is harmless: the existing system is returned and the new font options are
// ignored.
GuiSystem& GuiSystem::install(Engine& engine, FontLibrary::Options fontOptions) {
    if (GuiSystem* g = engine.subsystem<GuiSystem>()) return *g;
    GuiSystem& gui = engine.addSubsystem(std::make_unique<GuiSystem>(std::move(fontOptions)));
    // The callback refers to the system without owning it, so it must not run once the system is
    // gone.
    engine.setGuiPrologue([&gui] { gui.resetState(); });
    return gui;
}

// Both matrices are reset together, since hit tests use the inverse and drawing the matrix.
void GuiSystem::resetState() {
    color_ = Color::white();
    depth_ = 0;
    matrix_ = Matrix4::identity();
    inverse_ = Matrix4::identity();
    skin_ = builtInSkin_;
}

GuiSystem* GuiSystem::current() {
    return Engine::exists() ? Engine::get().subsystem<GuiSystem>() : nullptr;
}

void GuiSystem::beginGUI() {
    list_.clear();
    finished_ = false;
    resetState();
    releaseTaken_ = false;
    readPointer();

    Engine& e = Engine::get();
    const ScreenState& screen = e.screen();
    // The layout comes before the hit test and the event step, as both work on nodes_.
    UiLayout::collect(e.world(), screen.width, screen.height, nodes_, canvasScratch_);
    // The retained interface lies over the immediate one, so a press on it is its own.
    if (pointer_.pressed)
        pointer_.onRetained = UiEventSystem::hit(nodes_, pointer_.position) != nullptr;
    events_.process(nodes_, e.input(), static_cast<float>(screen.height));
}

// Follows one finger at a time, or the mouse when no finger is down. pressed, released and
// canceled last one frame, while down, pressPosition and onRetained carry over so that a release
// can be matched with its press.
void GuiSystem::readPointer() {
    const Input& in = Engine::get().input();
    float height = static_cast<float>(Engine::get().screen().height);
    // Input has y pointing up, the GUI down: on a screen 600 high, y 100 becomes 500.
    auto toGui = [height](Vector2 p) { return Vector2{p.x, height - p.y}; };
    GuiPointer& p = pointer_;
    p.pressed = p.released = p.canceled = false;

    const Touch* finger = nullptr;
    if (primaryFinger_ >= 0) {
        for (const Touch& t : in.touches())
            if (t.fingerId == primaryFinger_) finger = &t;
        if (!finger) {  // gone without an end (cancelled earlier): forget it
            primaryFinger_ = -1;
            p.down = false;
            pressSource_ = PressSource::None;
        }
    } else {
        // Only a finger that begins in this frame is taken up; one already resting when the
        // followed finger lifts is not promoted.
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began) {
                finger = &t;
                break;
            }
    }
    if (finger) {
        p.touch = true;
        p.position = toGui(finger->position);
        switch (finger->phase) {
            case TouchPhase::Began:
                primaryFinger_ = finger->fingerId;
                p.pressed = p.down = true;
                p.pressPosition = p.position;
                p.onRetained = false;
                pressSource_ = PressSource::Touch;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                p.down = true;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                p.down = false;
                // A release counts only when the press came from the same source.
                p.released = pressSource_ == PressSource::Touch;
                p.canceled = finger->phase == TouchPhase::Canceled;
                primaryFinger_ = -1;
                pressSource_ = PressSource::None;
                break;
        }
        return;
    }
    if (in.touchCount() > 0 || primaryFinger_ >= 0) {
        // Other fingers are down: the mouse (which platforms may fake from them) waits.
        p.down = false;
        return;
    }
    p.touch = false;
    p.position = toGui(in.mousePosition());
    p.down = in.getMouseButton(0);
    if (in.getMouseButtonDown(0)) {
        p.pressed = true;
        p.pressPosition = p.position;
        p.onRetained = false;
        pressSource_ = PressSource::Mouse;
    }
    if (in.getMouseButtonUp(0)) {
        // If a touch took over while the button was held, pressSource_ is no longer Mouse and
        // letting go of the button reports no release.
        p.released = pressSource_ == PressSource::Mouse;
        pressSource_ = PressSource::None;
    }
}

// The nodes point at elements of the scene that is going away, so they are dropped along with the
// event state.
void GuiSystem::sceneUnloaded() {
    events_.reset();
    nodes_.clear();
    canvasScratch_.clear();
}

void GuiSystem::endGUI() {
    // A second call in the same frame would append the screen textures and retained elements
    // again.
    if (finished_) return;
    finished_ = true;
    // Sorting comes before the appends, so depth reorders the immediate commands only and the
    // other two sources stay above them.
    list_.sortByDepth(0, list_.size());
    appendScreenTextures();
    appendRetained();
}

// These commands are not stamped, so the GUI colour, matrix and depth left over from the immediate
// pass have no effect on them.
void GuiSystem::appendScreenTextures() {
    Engine& e = Engine::get();
    float height = static_cast<float>(e.screen().height);
    for (Component* c : e.world().componentsOf<GuiTexture>()) {
        auto* t = static_cast<GuiTexture*>(c);
        if (t->isDestroyed() || !t->isActiveAndEnabled() || !t->texture) continue;
        GuiDrawCommand& cmd = list_.add(GuiDrawKind::Texture, GuiDrawSource::ScreenTexture);
        cmd.rect = t->guiRect(height);
        cmd.texture = t->texture;
        cmd.color = t->color;
    }
}

void GuiSystem::appendRetained() {
    Engine& e = Engine::get();
    // Laid out again rather than reusing the nodes from beginGUI(), because the interface may have
    // changed during the pass.
    UiLayout::collect(e.world(), e.screen().width, e.screen().height, nodes_, canvasScratch_);
    for (const UiNode& n : nodes_) {
        UiDrawContext ctx{list_, fonts_, n.rect, n.scale,
                          n.selectable ? n.selectable->currentTint() : Color::white()};
        n.element->draw(ctx);
    }
}

const std::vector<UiNode>& GuiSystem::layoutNow() {
    Engine& e = Engine::get();
    UiLayout::collect(e.world(), e.screen().width, e.screen().height, nodes_, canvasScratch_);
    return nodes_;
}

// Tests the point against a fresh layout, so changes made since the last pass count.
bool GuiSystem::clickAt(Vector2 point) {
    return events_.click(layoutNow(), point);
}

// Returns copies, which outlast the next clearing of the list, unlike the pointer from findText().
std::vector<GuiText> GuiSystem::texts() const {
    std::vector<GuiText> out;
    for (const GuiDrawCommand& c : list_)
        if (c.kind == GuiDrawKind::Text)
            out.push_back({c.text, c.screenBounds(), c.textStyle.fontSize, c.color, c.source});
    return out;
}

// Case-sensitive substring search from back to front, giving the first match; an empty needle
// matches the first text command. The pointer is good until the list next changes.
const GuiDrawCommand* GuiSystem::findText(std::string_view needle) const {
    for (const GuiDrawCommand& c : list_)
        if (c.kind == GuiDrawKind::Text && c.text.find(needle) != std::string::npos) return &c;
    return nullptr;
}

// Inverting here costs once per change instead of once per hit test.
void GuiSystem::setMatrix(const Matrix4& m) {
    matrix_ = m;
    inverse_ = m.inverse();
}

// Read the product from right to left: the matrix in force, pivot to the origin, turn, pivot back.
// As the old matrix acts first, the pivot is in screen pixels.
void GuiSystem::rotateAroundPivot(float angleDegrees, Vector2 pivot) {
    setMatrix(translation(pivot) * rotation(angleDegrees) * translation(-pivot) * matrix_);
}

// Scaling by 2 about (100, 100) takes the screen point (110, 100) to (10, 0), then (20, 0), then
// (120, 100).
void GuiSystem::scaleAroundPivot(Vector2 scale, Vector2 pivot) {
    setMatrix(translation(pivot) * scaling(scale) * translation(-pivot) * matrix_);
}

void GuiSystem::setSkin(std::shared_ptr<GuiSkin> skin) {
    skin_ = skin ? std::move(skin) : builtInSkin_;
}

// Under a matrix that scales by 2, the screen point (200, 100) gives (100, 50), which can be
// compared with the rect as the caller passed it.
Vector2 GuiSystem::localPoint(Vector2 p) const {
    Vector3 q = inverse_.multiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

void GuiSystem::stamp(GuiDrawCommand& c) const {
    c.tint = color_;
    c.matrix = matrix_;
    c.depth = depth_;
}

// Tells a control's look and whether it was clicked, using the matrix in force at the call. A
// click needs press and release both inside the rect, a press that did not land on the retained
// interface, and a release that no earlier button took.
GuiControlState GuiSystem::controlState(const Rect& r, bool& clicked) {
    clicked = false;
    const GuiPointer& p = pointer_;
    bool inside = r.contains(localPoint(p.position));
    // On the release frame down is already false, so released has to be accepted too or no click
    // could come through.
    bool pressedHere =
        (p.down || p.released) && !p.onRetained && r.contains(localPoint(p.pressPosition));
    if (p.released && !p.canceled && inside && pressedHere && !releaseTaken_) {
        clicked = true;
        releaseTaken_ = true;  // overlapping buttons: the first drawn takes the click
    }
    // Dragging off a pressed button shows Normal and dragging back shows Active again. A press
    // begun elsewhere gives neither Active nor Hover, and a finger never hovers.
    if (p.down && pressedHere && inside) return GuiControlState::Active;
    if (!p.touch && !p.down && inside) return GuiControlState::Hover;
    return GuiControlState::Normal;
}

void GuiSystem::addBackground(const Rect& r, const GuiStyle& style, GuiControlState state) {
    const GuiStyleState& s = style.state(state);
    if (!s.visible()) return;
    GuiDrawCommand& c = list_.add(GuiDrawKind::Box, GuiDrawSource::Immediate);
    stamp(c);
    c.rect = r;
    c.state = state;
    c.texture = s.background;
    // The tint multiplies the style's colour, so a fill of alpha 0.9 under a tint of alpha 0.5 is
    // drawn at 0.45.
    c.color = s.color * color_;
    c.border = style.border;
}

void GuiSystem::addText(const Rect& r, std::string_view text, const GuiStyle& style,
                        GuiControlState state) {
    if (text.empty()) return;
    GuiDrawCommand& c = list_.add(GuiDrawKind::Text, GuiDrawSource::Immediate);
    stamp(c);
    c.rect = r;
    c.state = state;
    c.text.assign(text);
    c.color = style.textColor * color_;
    c.textStyle = GuiTextStyle::of(style);
    // The effect takes only the alpha of the tint: it fades with the text but keeps its own hue.
    c.textStyle.effectColor = style.effectColor * Color{1, 1, 1, color_.a};
    // Comes last because placing works from the rect, text and style just recorded.
    placeText(fonts_, c);
}

void GuiSystem::label(const Rect& r, std::string_view text, const GuiStyle& style) {
    addBackground(r, style, GuiControlState::Normal);
    addText(r, text, style, GuiControlState::Normal);
}

void GuiSystem::box(const Rect& r, std::string_view text, const GuiStyle& style) {
    label(r, text, style);
}

// The state is needed first, as it picks the background. Background and text share one depth, so
// call order keeps the text on top.
bool GuiSystem::button(const Rect& r, std::string_view text, const GuiStyle& style) {
    bool clicked = false;
    GuiControlState state = controlState(r, clicked);
    addBackground(r, style, state);
    addText(r, text, style, state);
    return clicked;
}

bool GuiSystem::button(const Rect& r, const TextureRef& image, const GuiStyle& style) {
    bool clicked = false;
    GuiControlState state = controlState(r, clicked);
    addBackground(r, style, state);
    // Without an image the button still draws its background and takes clicks.
    if (image) {
        GuiDrawCommand& c = list_.add(GuiDrawKind::Texture, GuiDrawSource::Immediate);
        stamp(c);
        // Only the picture is inset by the padding; the whole of r reacts to the pointer.
        c.rect = style.padding.remove(r);
        c.state = state;
        c.texture = image;
        c.color = color_;
        c.scaleMode = ScaleMode::ScaleToFit;
    }
    return clicked;
}

void GuiSystem::drawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode) {
    // A Texture command without a texture stands for a plain fill, so a null one must not be
    // recorded.
    if (!texture) return;
    GuiDrawCommand& c = list_.add(GuiDrawKind::Texture, GuiDrawSource::Immediate);
    stamp(c);
    c.rect = r;
    c.texture = texture;
    c.color = color_;
    c.scaleMode = mode;
}

void GuiSystem::drawTextureWithTexCoords(const Rect& r, const TextureRef& texture, const Rect& uv) {
    if (!texture) return;
    GuiDrawCommand& c = list_.add(GuiDrawKind::Texture, GuiDrawSource::Immediate);
    stamp(c);
    c.rect = r;
    c.texture = texture;
    c.color = color_;
    c.texCoords = uv;
}

// Measures with wrap width 0, so even a wrapping style gives its unwrapped size. Text of 40 by 18
// in the built-in button style gives 52 by 24.
Vector2 GuiSystem::calcSize(std::string_view text, const GuiStyle& style) {
    Vector2 s = fonts_.measure(text, style.fontSize, style.textOptions(0));
    return {s.x + style.padding.horizontal(), s.y + style.padding.vertical()};
}

}  // namespace hv
