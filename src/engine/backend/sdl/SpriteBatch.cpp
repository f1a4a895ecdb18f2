/*
 * Collects quads on the CPU and draws them together while texture, alpha mode, matrix and blend
 * mode stay the same. A change to one of these first flushes what is queued, so quads reach GL in
 * the order they were added and under the state they were added with. After init(), a run goes
 * begin(), quad() calls with optional setBlend(), then end(); begin() is what sets the matrix and
 * the GL blend state.
 */
#include "engine/backend/sdl/SpriteBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/backend/sdl/Shaders.h"

namespace hv {

namespace {
constexpr size_t kMaxQuads = 16384;  // 65536 vertices: 16-bit indices
}

SpriteBatch::~SpriteBatch() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::init() {
    if (!program_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 becomes 4, 5, 6 and 4, 6,
    // 7. The last quad starts at 65532 and ends at 65535, the largest 16-bit index.
    std::vector<uint16_t> idx(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<uint16_t>(q * 4);
        uint16_t* o = &idx[q * 6];
        o[0] = b;
        o[1] = static_cast<uint16_t>(b + 1);
        o[2] = static_cast<uint16_t>(b + 2);
        o[3] = b;
        o[4] = static_cast<uint16_t>(b + 2);
        o[5] = static_cast<uint16_t>(b + 3);
    }
    // Bound while the vertex array is bound, which records it; flush() then only needs to bind
    // vao_ to get its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)),
                 idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    capacity_ = kMaxQuads;
    vertices_.reserve(1024);
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    return true;
}

void SpriteBatch::applyBlend() {
    switch (mode_) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
}

void SpriteBatch::begin(const Matrix4& matrix, BlendMode mode) {
    // Quads already queued belong to the old matrix and have to be drawn before it is replaced.
    flush();
    program_.use();
    glUniformMatrix4fv(program_.uniform("uMatrix"), 1, GL_FALSE, matrix.data());
    mode_ = mode;
    // Applied even when the mode is unchanged, because other drawing may have altered GL's blend
    // state since.
    applyBlend();
}

void SpriteBatch::setBlend(BlendMode mode) {
    if (mode == mode_) return;
    flush();
    mode_ = mode;
    applyBlend();
}

void SpriteBatch::quad(const SpriteVertex (&corners)[4], unsigned texture, bool alphaOnly) {
    // The flush comes before the new texture is stored, since flush() draws with the stored one.
    // The size test keeps a batch within the index buffer.
    if (texture != texture_ || alphaOnly != alphaOnly_ || vertices_.size() / 4 >= capacity_) {
        flush();
        texture_ = texture;
        alphaOnly_ = alphaOnly;
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

void SpriteBatch::flush() {
    if (vertices_.empty()) return;
    program_.use();
    glUniform1i(program_.uniform("uAlphaOnly"), alphaOnly_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphaning the buffer each time lets the driver keep drawing from the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void SpriteBatch::end() {
    flush();
    mode_ = BlendMode::Opaque;
    applyBlend();
}

}  // namespace hv
