#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

/// Alpha coverage of rendered glyphs: one byte per pixel, row-major, top row first.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

/// One font face file opened at any pixel size; each size (and bold variant) is opened once and
/// kept. Not thread-safe: use it from the frame thread.
class Font {
public:
    /// Opens face `faceIndex` of the file (collections such as .ttc hold several); nullptr when
    /// the file is not a usable font. The font library must be initialised (FontLibrary does).
    static std::unique_ptr<Font> open(const std::string& path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font file.
    const std::string& path() const { return path_; }
    /// The face inside the file.
    int faceIndex() const { return faceIndex_; }
    /// Family name reported by the face (empty when unknown).
    std::string familyName();

    /// Distance between two baselines, pixels, at pixel size `px`.
    int lineHeight(int px, bool bold);
    /// Advance width, pixels, of one line of UTF-8 text (no line breaks) at pixel size `px`.
    int lineWidth(std::string_view line, int px, bool bold);
    /// True when the face has a glyph for `codepoint`.
    bool hasGlyph(uint32_t codepoint);
    /// Renders one line (anti-aliased) into `out`; an empty line gives an empty coverage with the
    /// line height. Returns false when rendering failed.
    bool renderLine(std::string_view line, int px, bool bold, GlyphCoverage& out);

    /// Sizes are clamped to this range.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

private:
    struct Impl;
    Font(std::string path, int faceIndex, std::unique_ptr<Impl> impl);
    std::string path_;
    int faceIndex_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hv
