/*
 * Holds an image in memory, samples it and converts it to and from PNG through stb. Reads go
 * through wrapIndex(), so the wrap mode applies alike to single pixels and to the four neighbours
 * of a bilinear sample. The pixel count always follows width and height: bulk writes of another
 * count are refused, and resize() and loadPNG() replace size and pixels together. Like the other
 * pixel edits, fill() leaves version_ alone until apply() is called.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace hv {

namespace {

// Write callback for stb, with the output vector as its context. It appends, so the file comes out
// whole however many pieces stb hands over.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

// Needs size > 0, which the callers ensure by returning early for an empty image; the modulo would
// otherwise divide by zero. In C++ the remainder keeps the sign of i, hence the correction: with
// size 4, i = -1 gives m = -1 and then 3, the last pixel.
int Texture::wrapIndex(int i, int size) const {
    if (wrap_ == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    const int m = i % size;
    return m < 0 ? m + size : m;
}

Color Texture::getPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    return pixels_[static_cast<size_t>(wrapIndex(y, height_)) * width_ + wrapIndex(x, width_)]
        .toColor();
}

Color Texture::getPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    // Pixel centres sit at half-integer texel coordinates.
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // floor() rather than a plain cast, which would turn -0.5 into 0 and make the blend weight
    // negative. At width 4, u = 0.5 gives fx = 1.5, an even mix of columns 1 and 2; u = 0 gives x0
    // = -1, which getPixel() wraps or clamps.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color bottom = Color::lerp(getPixel(x0, y0), getPixel(x0 + 1, y0), tx);
    const Color top = Color::lerp(getPixel(x0, y0 + 1), getPixel(x0 + 1, y0 + 1), tx);
    return Color::lerp(bottom, top, ty);
}

void Texture::setPixel(int x, int y, Color c) {
    // Unlike getPixel(), writes ignore the wrap mode.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Color32::fromColor(c);
}

std::vector<Color> Texture::getPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (const Color32& p : pixels_)
        out.push_back(p.toColor());
    return out;
}

bool Texture::setPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels_[i] = Color32::fromColor(pixels[i]);
    return true;
}

bool Texture::setPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    return true;
}

void Texture::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Color32::fromColor(c));
}

void Texture::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
    ++version_;
}

void Texture::setWrapMode(TextureWrapMode w) {
    // Setting the same value again must not raise version_, or the GPU copy would look out of date
    // for nothing.
    if (w == wrap_) return;
    wrap_ = w;
    ++version_;
}

void Texture::setFilterMode(FilterMode f) {
    if (f == filter_) return;
    filter_ = f;
    ++version_;
}

void Texture::setMipmaps(bool m) {
    if (m == mipmaps_) return;
    mipmaps_ = m;
    ++version_;
}

std::vector<uint8_t> Texture::encodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0) return out;
    // PNG rows run top to bottom: start at the last stored row and step backwards.
    const int stride = width_ * 4;
    // At 2 × 3 pixels the stride is 8 bytes, so writing starts at byte 16 and the negative stride
    // leads on to 8 and 0.
    const auto* last = reinterpret_cast<const uint8_t*>(pixels_.data()) +
                       static_cast<size_t>(height_ - 1) * stride;
    // The byte cast and the stride of four bytes per pixel hold only for a Color32 without
    // padding.
    static_assert(sizeof(Color32) == 4);
    stbi_write_png_to_func(&appendBytes, &out, width_, height_, 4, last, -stride);
    return out;
}

bool Texture::loadPNG(const std::vector<uint8_t>& bytes) {
    // stb takes the length as an int, so a larger buffer cannot be passed on.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, comp = 0;
    // The final 4 asks for four channels whatever the file holds; comp receives the file's own
    // count and is not used.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    if (!data) return false;
    // Rows are flipped into a separate buffer: with h = 3, decoded row 0 lands in row 2. The
    // members change only after decoding has succeeded.
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        std::memcpy(&px[static_cast<size_t>(h - 1 - row) * w],
                    data + static_cast<size_t>(row) * w * 4, static_cast<size_t>(w) * 4);
    stbi_image_free(data);
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    ++version_;
    return true;
}

bool Texture::writePNG(const std::string& path) const {
    const std::vector<uint8_t> png = encodeToPNG();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (png.empty() || !f.write(reinterpret_cast<const char*>(png.data()),
                                static_cast<std::streamsize>(png.size()))) {
        Log::info("texture '" + name + "': could not write " + path);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> Texture::fromPNG(const std::vector<uint8_t>& bytes) {
    auto t = std::make_shared<Texture>();
    return t->loadPNG(bytes) ? t : nullptr;
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes, which loadPNG() refuses, so it ends in the same
    // log line as a bad PNG.
    auto t = fromPNG(bytes);
    if (!t)
        Log::info("texture: could not read PNG " + path);
    else
        t->name = path;
    return t;
}

}  // namespace hv
