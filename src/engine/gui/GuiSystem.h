#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/UiEventSystem.h"
#include "engine/gui/UiLayout.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace hv {

class Canvas;
class Engine;
class GuiTexture;

/// A text drawn in the last GUI pass.
struct GuiText {
    std::string text;
    Rect rect;  ///< screen pixels (top-left origin): bounds of the control's rect after matrix
    int fontSize = 0;
    Color color;
    GuiDrawSource source = GuiDrawSource::Immediate;
};

/// The primary pointer as the immediate GUI sees it (GUI coordinates, top-left origin): the
/// first finger while any is down, else the left mouse button.
struct GuiPointer {
    Vector2 position;
    Vector2 pressPosition;  ///< where the current or last press began
    bool down = false;      ///< held this frame
    bool pressed = false;   ///< went down this frame
    bool released = false;  ///< went up this frame after a press this system saw
    bool canceled = false;  ///< the finger was cancelled: no click
    bool touch = false;
    bool onRetained = false;  ///< the press landed on the retained interface, which takes it
};

/// The GUI of the engine: one per engine context. beginGUI opens the frame (clears the draw
/// list, reads the pointer, runs the retained interface's events); components draw in onGUI
/// through Gui; endGUI (run from render, or by a backend that renders first; idempotent)
/// sorts the immediate commands by depth and appends the screen textures and canvases.
class GuiSystem : public Subsystem {
public:
    /// Without a text backend: estimated text sizes, no text drawn.
    GuiSystem();
    /// With explicit font choices (tests, tools).
    explicit GuiSystem(FontLibrary::Options fontOptions);
    ~GuiSystem() override;

    /// The engine's GuiSystem, added to it with `fontOptions` when missing.
    static GuiSystem& install(Engine& engine, FontLibrary::Options fontOptions = {});
    /// The current engine's GuiSystem, or nullptr (no engine or none added).
    static GuiSystem* current();

    /// Opens the frame: clears the list, resets colour, depth, matrix and skin, reads the
    /// pointer and runs the retained interface's events (its handlers run here).
    void beginGUI() override;
    /// Colour, depth, matrix and skin back to their defaults: each component's onGUI starts
    /// from them, so one component's settings never leak into the next.
    void resetState();
    /// Closes the frame (endGUI).
    void render() override { endGUI(); }
    /// Forgets pressed controls and the layout of the old scene.
    void sceneUnloaded() override;
    /// Finishes the frame's list; further calls before the next beginGUI do nothing.
    void endGUI();

    /// The frame's commands, back to front (complete after endGUI).
    const GuiDrawList& drawList() const { return list_; }
    /// Every text of the last pass, immediate and retained, in draw order.
    std::vector<GuiText> texts() const;
    /// The first text of the last pass containing `needle`, or nullptr.
    const GuiDrawCommand* findText(std::string_view needle) const;
    /// The fonts for measuring and rasterising (backends rasterise text commands with it).
    FontLibrary& fonts() { return fonts_; }
    /// The retained interface's pointer routing.
    UiEventSystem& events() { return events_; }
    /// The primary pointer of this frame.
    const GuiPointer& pointer() const { return pointer_; }

    /// Clicks the retained interface at `point` (screen pixels, top-left origin) at once, with
    /// the current layout; true when a control took it. Immediate buttons need a GUI pass and
    /// so real input (Input::raw()) instead.
    bool clickAt(Vector2 point);
    /// The retained layout as it is now (laid out afresh).
    const std::vector<UiNode>& layoutNow();

    // Immediate-mode state and controls (Gui is the facade over these).
    /// Tint of what is drawn next.
    Color color() const { return color_; }
    /// Sets the tint of what is drawn next.
    void setColor(Color c) { color_ = c; }
    /// Depth of what is drawn next (lower on top).
    int depth() const { return depth_; }
    /// Sets the depth of what is drawn next.
    void setDepth(int d) { depth_ = d; }
    /// GUI-to-screen transformation of what is drawn next.
    const Matrix4& matrix() const { return matrix_; }
    /// Sets it; pointer hits use its inverse.
    void setMatrix(const Matrix4& m);
    /// Prepends a turn of `angleDegrees` clockwise about `pivot` (screen pixels).
    void rotateAroundPivot(float angleDegrees, Vector2 pivot);
    /// Prepends a scaling about `pivot` (screen pixels).
    void scaleAroundPivot(Vector2 scale, Vector2 pivot);
    /// The skin in force (the built-in one unless set this frame).
    const std::shared_ptr<GuiSkin>& skin() const { return skin_; }
    /// nullptr restores the built-in skin.
    void setSkin(std::shared_ptr<GuiSkin> skin);
    /// The skin in force at the start of every pass.
    const std::shared_ptr<GuiSkin>& builtInSkin() const { return builtInSkin_; }

    /// Background (if the style has one) and text; see Gui::label.
    void label(const Rect& r, std::string_view text, const GuiStyle& style);
    /// As label, for box styles.
    void box(const Rect& r, std::string_view text, const GuiStyle& style);
    /// See Gui::button.
    bool button(const Rect& r, std::string_view text, const GuiStyle& style);
    /// A button showing an image fitted inside the padding.
    bool button(const Rect& r, const TextureRef& image, const GuiStyle& style);
    /// See Gui::drawTexture.
    void drawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode);
    /// See Gui::drawTextureWithTexCoords.
    void drawTextureWithTexCoords(const Rect& r, const TextureRef& texture, const Rect& uv);
    /// See Gui::calcSize.
    Vector2 calcSize(std::string_view text, const GuiStyle& style);

private:
    void readPointer();
    /// Pointer in the current matrix's local space.
    Vector2 localPoint(Vector2 p) const;
    GuiControlState controlState(const Rect& r, bool& clicked);
    void addBackground(const Rect& r, const GuiStyle& style, GuiControlState state);
    void addText(const Rect& r, std::string_view text, const GuiStyle& style,
                 GuiControlState state);
    void stamp(GuiDrawCommand& c) const;
    void appendScreenTextures();
    void appendRetained();

    FontLibrary fonts_;
    GuiDrawList list_;
    UiEventSystem events_;
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvasScratch_;
    std::shared_ptr<GuiSkin> builtInSkin_;
    std::shared_ptr<GuiSkin> skin_;
    GuiPointer pointer_;
    Matrix4 matrix_;
    Matrix4 inverse_;
    Color color_ = Color::white();
    int depth_ = 0;
    enum class PressSource { None, Mouse, Touch };
    PressSource pressSource_ = PressSource::None;  // who made the press now in progress
    int primaryFinger_ = -1;
    bool releaseTaken_ = false;  // an immediate button already took this frame's release
    bool finished_ = false;
};

}  // namespace hv
