#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace hv {

/// One corner of a sprite quad.
struct SpriteVertex {
    float x, y, z;
    float u, v;
    Color32 color;
};

enum class BlendMode { Opaque, Alpha, Additive };

/// Streams textured, tinted quads to GL in as few draws as the texture changes allow. Used for
/// the GUI, billboards, lens flares and 3D labels. Needs a current context.
class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Builds the shader and buffers; false when the shader does not build.
    bool init();
    /// Starts a run of quads under `matrix` (clip = matrix * position) in `mode`.
    void begin(const Matrix4& matrix, BlendMode mode);
    /// Changes the blend mode from the next quad on.
    void setBlend(BlendMode mode);
    /// Adds a quad (corners in order around it) sampling `texture` (a GL name); `alphaOnly`
    /// textures hold coverage in red (text).
    void quad(const SpriteVertex (&corners)[4], unsigned texture, bool alphaOnly = false);
    /// Draws everything queued.
    void flush();
    /// Flushes and restores the blend and depth state to opaque drawing.
    void end();
    /// Draw calls issued since the last resetStats().
    int drawCalls() const { return drawCalls_; }
    /// Starts counting draw calls afresh.
    void resetStats() { drawCalls_ = 0; }

private:
    void applyBlend();

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<SpriteVertex> vertices_;
    unsigned texture_ = 0;
    bool alphaOnly_ = false;
    BlendMode mode_ = BlendMode::Alpha;
    size_t capacity_ = 0;  // quads the index buffer covers
    int drawCalls_ = 0;
};

}  // namespace hv
