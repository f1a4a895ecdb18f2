/*
 * Turns the GUI system's draw list into textured quads and feeds them to the shared sprite batch.
 * render() sets the GL state and a pixel projection, then sends each command to the box, texture
 * or text routine, which works out rectangles and uv corners. All of them end in one quad helper
 * that applies the command's matrix. Textures come from the GPU cache, with its white texture
 * standing in for plain fills.
 */
#include "engine/backend/sdl/GuiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GpuCache.h"
#include "engine/backend/sdl/SpriteBatch.h"
#include "engine/core/Engine.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Texture.h"

namespace hv {

namespace {

// Compares all 16 elements exactly with a default-constructed Matrix4. A near miss only costs the
// extra multiplication for each corner.
bool isIdentity(const Matrix4& m) {
    static const Matrix4 id;
    return std::equal(m.m, m.m + 16, id.m);
}

}  // namespace

// Holds references, not ownership: the error log, cache and batch must outlive the renderer.
struct GuiRenderer::Impl {
    Impl(GlErrorLog& e, GpuCache& c, SpriteBatch& s) : errors(e), cache(c), sprites(s) {}
    GlErrorLog& errors;
    GpuCache& cache;
    SpriteBatch& sprites;
    int drawn = 0;

    // A rect (GUI pixels) with uv corners: (u0, vTop) at its top-left, (u1, vBottom) opposite.
    void quad(const GuiDrawCommand& c, bool identity, float x0, float y0, float x1, float y1,
              float u0, float vTop, float u1, float vBottom, Color32 col, unsigned tex,
              bool alphaOnly = false) {
        // Corners run top-left, top-right, bottom-right, bottom-left, and the uv pairs below
        // follow the same order.
        Vector3 p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        if (!identity)
            for (Vector3& v : p)
                v = c.matrix.multiplyPoint3x4(v);
        // Only x and y of a transformed corner are used; z is fixed at 0, so the GUI stays flat.
        SpriteVertex q[4] = {{p[0].x, p[0].y, 0, u0, vTop, col},
                             {p[1].x, p[1].y, 0, u1, vTop, col},
                             {p[2].x, p[2].y, 0, u1, vBottom, col},
                             {p[3].x, p[3].y, 0, u0, vBottom, col}};
        sprites.quad(q, tex, alphaOnly);
    }

    void box(const GuiDrawCommand& c, bool identity) {
        const Rect& r = c.rect;
        Color32 col = Color32::fromColor(c.color);
        if (!c.texture) {
            // A fully transparent fill adds no quad.
            if (c.color.a > 0)
                quad(c, identity, r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, col, cache.white());
            return;
        }
        const Texture& t = *c.texture;
        unsigned tex = cache.texture(c.texture);
        // At least 1, so the border divisions below cannot divide by zero.
        const float tw = static_cast<float>(std::max(1, t.width()));
        const float th = static_cast<float>(std::max(1, t.height()));
        const RectOffset& b = c.border;
        if (b.horizontal() <= 0 && b.vertical() <= 0) {
            // v runs from 1 at the top to 0 at the bottom because texture pixels are stored bottom
            // row first.
            quad(c, identity, r.x, r.y, r.xMax(), r.yMax(), 0, 1, 1, 0, col, tex);
            return;
        }
        // Nine slices: corners keep their texture size, edges and middle stretch. Borders wider
        // than the rect shrink in proportion.
        float sx = b.horizontal() > r.width ? r.width / b.horizontal() : 1.f;
        float sy = b.vertical() > r.height ? r.height / b.vertical() : 1.f;
        const float xs[4] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
        const float ys[4] = {r.y, r.y + b.top * sy, r.yMax() - b.bottom * sy, r.yMax()};
        // The uv cuts use the unshrunk borders, so a squeezed corner still shows its whole
        // picture. A left and right border of 8 on a texture 32 wide cuts at 0.25 and 0.75.
        const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
        const float vs[4] = {1, 1 - b.top / th, b.bottom / th, 0};  // v grows upward
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Skips cells without area, such as a side with no border or a middle squeezed
                // away.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                quad(c, identity, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1],
                     vs[j + 1], col, tex);
            }
    }

    void texture(const GuiDrawCommand& c, bool identity) {
        Color32 col = Color32::fromColor(c.color);
        if (!c.texture) {
            if (c.color.a > 0)
                quad(c, identity, c.rect.x, c.rect.y, c.rect.xMax(), c.rect.yMax(), 0, 0, 1, 1, col,
                     cache.white());
            return;
        }
        const Texture& t = *c.texture;
        // Width over height of the chosen part in texture pixels: half the width of a 200x100
        // texture at full height gives 100/100 = 1. A zero height yields 0 instead of a division
        // by zero.
        float aspect = t.height() > 0 && c.texCoords.height != 0
                           ? (c.texCoords.width * static_cast<float>(t.width())) /
                                 (c.texCoords.height * static_cast<float>(t.height()))
                           : 0.f;
        Rect r, uv;
        fitTexture(c.rect, c.texCoords, aspect, c.scaleMode, r, uv);
        quad(c, identity, r.x, r.y, r.xMax(), r.yMax(), uv.x, uv.yMax(), uv.xMax(), uv.y, col,
             cache.texture(c.texture));
    }

    void text(FontLibrary& fonts, const GuiDrawCommand& c, bool identity) {
        if (c.text.empty() || c.color.a <= 0) return;
        TextOptions opt = c.textOptions();
        // Without an effect the text is rendered white and tinted here, so fades and colour
        // changes reuse one image; with one, only the alpha is left to the vertices.
        Color rasterColor = opt.effect == TextEffect::None
                                ? Color::white()
                                : Color{c.color.r, c.color.g, c.color.b, 1};
        Color vertex = opt.effect == TextEffect::None ? c.color : Color{1, 1, 1, c.color.a};
        auto raster = fonts.rasterize(c.text, c.textStyle.fontSize, rasterColor, opt);
        if (!raster || raster->width <= 0) return;
        // Shifts the image so that the point textOffset inside it lands on textPosition: position
        // 100 with offset 4 starts the quad at 96. The raster has its top row first, so v runs
        // from 0 to 1 downward, unlike textures.
        float x0 = c.textPosition.x - raster->textOffset.x;
        float y0 = c.textPosition.y - raster->textOffset.y;
        quad(c, identity, x0, y0, x0 + static_cast<float>(raster->width),
             y0 + static_cast<float>(raster->height), 0, 0, 1, 1, Color32::fromColor(vertex),
             cache.text(*raster));
    }
};

GuiRenderer::GuiRenderer(GlErrorLog& errors, GpuCache& cache, SpriteBatch& sprites)
    : impl_(std::make_unique<Impl>(errors, cache, sprites)) {}
GuiRenderer::~GuiRenderer() = default;

int GuiRenderer::commandsDrawn() const {
    return impl_->drawn;
}

void GuiRenderer::render(Engine& engine, int width, int height) {
    Impl& m = *impl_;
    // Reset before the early returns, so a frame without a GUI reports 0.
    m.drawn = 0;
    GuiSystem* gui = engine.subsystem<GuiSystem>();
    if (!gui) return;
    // Must come before the list is read, as it closes the GUI pass.
    gui->endGUI();
    const GuiDrawList& list = gui->drawList();
    if (list.empty()) return;
    glViewport(0, 0, width, height);
    // With no depth test, list order decides what covers what: later commands paint over earlier
    // ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // GUI pixels: origin top-left, y down.
    Matrix4 ortho =
        Matrix4::orthographic(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
    m.sprites.begin(ortho, BlendMode::Alpha);
    for (const GuiDrawCommand& c : list) {
        bool identity = isIdentity(c.matrix);
        switch (c.kind) {
            case GuiDrawKind::Box:
                m.box(c, identity);
                break;
            case GuiDrawKind::Texture:
                m.texture(c, identity);
                break;
            case GuiDrawKind::Text:
                m.text(gui->fonts(), c, identity);
                break;
        }
        // Counts commands handled, including those that added no quad, such as empty texts; a
        // nine-slice box counts once.
        ++m.drawn;
    }
    // The batch ends while depth testing is still off, so quads it may still hold are drawn under
    // the GUI's state.
    m.sprites.end();
    // Only depth testing is turned back on; face culling and the scissor test stay off for
    // whatever draws next.
    glEnable(GL_DEPTH_TEST);
    m.errors.check("gui");
}

}  // namespace hv
