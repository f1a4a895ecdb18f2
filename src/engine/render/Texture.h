#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Color.h"

namespace hv {

/// How coordinates outside the image are read (by getPixel and by the GPU sampler).
enum class TextureWrapMode { Repeat, Clamp };
/// How the GPU samples between pixels.
enum class FilterMode { Point, Bilinear };

/// An RGBA8 image. Rows are stored bottom row first (pixel (0, 0) is the bottom-left corner,
/// matching texture coordinate (0, 0) and glTexImage2D's row order); PNG files, which start at
/// the top row, are flipped on the way in and out.
///
/// Pixel edits (setPixel, setPixels, setPixels32) take effect on the GPU after apply(), which
/// bumps version(); loading, resizing and sampler changes bump it at once.
class Texture : public Asset {
public:
    /// An empty 0 × 0 texture.
    Texture() = default;
    /// `width` × `height` pixels (negative sizes count as 0) filled with `fill`.
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    std::string name;

    /// Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    /// The pixel at (x, y), x right and y up from the bottom-left; out-of-range coordinates
    /// repeat or clamp by wrapMode(). An empty texture reads as transparent black.
    Color getPixel(int x, int y) const;
    /// Bilinear sample at texture coordinates (u, v) in 0..1, wrapped by wrapMode().
    Color getPixelBilinear(float u, float v) const;
    /// Writes one pixel (clamped to 0..1, rounded to 8 bits); outside the image it is ignored.
    void setPixel(int x, int y, Color c);
    /// All pixels as float colours, bottom row first.
    std::vector<Color> getPixels() const;
    /// Replaces all pixels; ignored (returns false) unless the count is width × height.
    bool setPixels(const std::vector<Color>& pixels);
    /// Raw RGBA8 pixels, bottom row first: the array to upload.
    const std::vector<Color32>& pixels32() const { return pixels_; }
    /// Replaces all pixels; ignored (returns false) unless the count is width × height.
    bool setPixels32(std::vector<Color32> pixels);
    /// Fills every pixel with c.
    void fill(Color c);
    /// New size, every pixel transparent black.
    void resize(int width, int height);
    /// Publishes pixel edits to the GPU copy.
    void apply() { ++version_; }

    /// Sampling outside 0..1 (and getPixel outside the image); changing it bumps version().
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode w);
    /// Sampling between pixels on the GPU; changing it bumps version().
    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode f);
    /// The GPU copy builds mipmaps (and filters trilinearly with Bilinear).
    bool mipmaps() const { return mipmaps_; }
    void setMipmaps(bool m);

    /// PNG file contents of the image (RGBA, top row first); empty for an empty texture.
    std::vector<uint8_t> encodeToPNG() const;
    /// Replaces size and pixels by a decoded PNG (any PNG colour type, converted to RGBA8);
    /// on failure the texture is unchanged and false is returned.
    bool loadPNG(const std::vector<uint8_t>& bytes);
    /// Writes the image as a PNG file; false (and one log line) when it cannot.
    bool writePNG(const std::string& path) const;
    /// A texture decoded from PNG bytes, or nullptr.
    static std::shared_ptr<Texture> fromPNG(const std::vector<uint8_t>& bytes);
    /// A texture read from a PNG file, or nullptr (one log line).
    static std::shared_ptr<Texture> fromFile(const std::string& path);

    /// Grows on every change that the GPU copy must follow.
    uint64_t version() const { return version_; }

private:
    int wrapIndex(int i, int size) const;

    std::vector<Color32> pixels_;
    int width_ = 0;
    int height_ = 0;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    FilterMode filter_ = FilterMode::Bilinear;
    bool mipmaps_ = true;
    uint64_t version_ = 1;
};

}  // namespace hv
