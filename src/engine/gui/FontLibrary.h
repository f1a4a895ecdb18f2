#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Font.h"
#include "engine/gui/TextBackend.h"
#include "engine/gui/TextLayout.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace hv {

/// A text block rendered for a backend to upload: straight (not premultiplied) RGBA, 8 bits per
/// channel, row-major, top row first.
struct TextRaster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// Where the text block's top-left corner lies inside the image (effects widen the image).
    Vector2 textOffset;
    /// Unique per rasterisation, so a backend can key its GPU textures on it.
    uint64_t id = 0;
};

/// The text font: found once through a text backend (a given file, the application's font
/// variable, else the installed fonts, preferring a CJK face), opened at any pixel size,
/// measured headless as well as for drawing. Without a backend or any usable font measurement
/// falls back to a fixed-width estimate and rasterising gives empty images.
/// Not thread-safe: use it from the frame thread.
class FontLibrary {
public:
    static constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";

    struct Options {
        /// Opens and renders the fonts and finds the installed ones (none: no font).
        std::shared_ptr<TextBackend> backend;
        /// A font file to use before anything else (empty: none).
        std::string fontPath;
        /// An environment variable naming a font file to try next, which lets a player pick
        /// the font without a rebuild (empty: none). The application names it.
        std::string fontPathVariable;
        /// Ask the backend for the preferred family, then for any CJK face.
        bool useSystemFonts = true;
        /// Rendered texts kept for reuse (least recently used go first).
        size_t rasterCacheCapacity = 256;
        /// Measured sizes kept for reuse (least recently used go first).
        size_t sizeCacheCapacity = 512;
    };

    /// No backend: estimated sizes, no text drawn.
    FontLibrary();
    /// Explicit choices.
    explicit FontLibrary(Options options);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// True when a real font file is in use (false: fixed-width estimates).
    bool hasFont() const { return font_ != nullptr; }
    /// The font file in use (empty without a font).
    const std::string& fontPath() const { return fontPath_; }

    /// Baseline-to-baseline distance at pixel size `size`, pixels.
    float lineHeight(int size, bool bold = false);
    /// Size of a UTF-8 text in pixels: the widest line and the line height times the number of
    /// lines ('\n' breaks; wrapping per `options.wrapWidth`). An empty text is one empty line.
    /// Cached by text, size, boldness and wrap width, so an unchanged text is measured once.
    Vector2 measure(std::string_view text, int size, const TextOptions& options = {});
    /// The lines of `text` as they are drawn (explicit breaks and wrapping), into `out`.
    void layoutLines(std::string_view text, int size, const TextOptions& options,
                     std::vector<std::string>& out);
    /// The rendered text in `color` with its effect; cached by every argument, so an unchanged
    /// text is rendered once. The result stays valid as long as the caller holds it. Empty
    /// text or no font gives an image of width 0.
    std::shared_ptr<const TextRaster> rasterize(std::string_view text, int size, Color color,
                                                const TextOptions& options = {});

    /// Rasters held now.
    size_t rasterCacheSize() const;
    /// Rasters held at most.
    size_t rasterCacheCapacity() const;
    /// Shrinking evicts the least recently used entries at once; at least 1.
    void setRasterCacheCapacity(size_t capacity);
    /// How many times text was actually rendered (cache misses).
    uint64_t renderCount() const;
    /// Sizes held now.
    size_t sizeCacheSize() const;
    /// How many times text was actually measured (cache misses of measure()).
    uint64_t measureCount() const;

private:
    struct Cache;
    static int clampSize(int size);
    float fallbackWidth(std::string_view line, int size) const;
    float widthOf(std::string_view line, int size, bool bold);
    Vector2 measureNow(std::string_view text, int size, const TextOptions& options);
    std::shared_ptr<TextRaster> render(std::string_view text, int size, Color color,
                                       const TextOptions& options);

    std::shared_ptr<TextBackend> backend_;
    std::unique_ptr<Font> font_;
    std::string fontPath_;
    std::unique_ptr<Cache> cache_;
    std::vector<std::string> lines_;  // scratch for layout
};

}  // namespace hv
