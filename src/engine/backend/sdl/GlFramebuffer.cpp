/*
 * Owns an offscreen framebuffer with colour and depth renderbuffers, plus a second single-sampled
 * framebuffer when multisampling is in use. ensure() must succeed before anything is drawn or
 * read; it rebuilds everything when size or sample count changes. Window copies and pixel reads
 * both go through readable(), which resolves the samples first if there are any.
 */
#include "engine/backend/sdl/GlFramebuffer.h"

#include <epoxy/gl.h>

namespace hv {

GlFramebuffer::~GlFramebuffer() {
    release();
}

// Zeroes every name and size after deleting, so a repeated call deletes nothing and ensure() sees
// an empty target.
void GlFramebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = samples_ = askedSamples_ = 0;
}

bool GlFramebuffer::ensure(int w, int h, int samples) {
    samples = samples > 0 ? samples : 0;
    // Compares with the count asked for, not the one in use. If 16 is asked and the driver allows
    // 8, samples_ is 8 and askedSamples_ 16; comparing with samples_ would reallocate on every
    // call.
    if (fbo_ && w == width_ && h == height_ && samples == askedSamples_) return true;
    release();
    if (w <= 0 || h <= 0) return false;
    int most = 0;
    if (samples > 0) glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With no samples wanted, most stays 0 and so does use, which gives ordinary single-sampled
    // storage.
    const int use = samples < most ? samples : most;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && use > 0) {
        // Multisampled pixels cannot be read directly: reads go through a plain copy.
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Leaves the drawing framebuffer bound, as the path without a resolve copy does.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    width_ = w;
    height_ = h;
    samples_ = use;
    askedSamples_ = samples;
    // Runs after the sizes are stored because release() clears them too; a failed target therefore
    // reports 0 everywhere and the next ensure() tries again.
    if (!ok) release();
    return ok;
}

unsigned GlFramebuffer::readable() const {
    if (!samples_) return fbo_;
    // The blit averages the samples into the plain copy. Both rectangles have the same size, as a
    // multisample resolve requires. It changes the read and draw bindings, so callers set their
    // own afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return resolveFbo_;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlFramebuffer::blitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readable());
    // Set after readable(), which may have pointed the draw binding at the resolve copy.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFramebuffer::read(int x, int y, int w, int h, std::vector<Color32>& out) const {
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readable());
    // Packs rows without padding to match the vector; an alignment of 8 would pad rows of
    // four-byte pixels when w is odd.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace hv
