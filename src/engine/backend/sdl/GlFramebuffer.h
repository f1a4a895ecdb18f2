#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace hv {

/// An offscreen colour (RGBA8) and depth (24-bit) target. The frame is drawn here and then
/// copied to the window, so it can be read back at any time (screenshots, frame reads) and
/// cameras can draw into textures. With samples > 0 it is multisampled (smoother edges) and
/// resolved into a plain copy for reading. Needs a current GL context throughout.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// (Re)allocates for `w` x `h` pixels and `samples` per pixel (0: none; more than the
    /// driver allows are clamped) when either differs; false if incomplete.
    bool ensure(int w, int h, int samples = 0);
    /// Draws into this target from now on.
    void bind() const;
    /// Copies the colour to the window's back buffer (which is bound afterwards).
    void blitToWindow(int windowWidth, int windowHeight) const;
    /// Reads a block, origin bottom-left, bottom row first.
    void read(int x, int y, int w, int h, std::vector<Color32>& out) const;
    /// GL framebuffer name (0 before ensure()).
    unsigned id() const { return fbo_; }
    /// Size in pixels (0 before ensure()).
    int width() const { return width_; }
    /// Size in pixels (0 before ensure()).
    int height() const { return height_; }
    /// Samples per pixel in use (0: not multisampled).
    int samples() const { return samples_; }

private:
    void release();
    /// The framebuffer to read colour from: the resolved copy when multisampled.
    unsigned readable() const;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, askedSamples_ = 0;
};

}  // namespace hv
