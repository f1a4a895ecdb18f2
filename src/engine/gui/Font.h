#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hv {

/// Alpha coverage of rendered glyphs: one byte per pixel, row-major, top row first.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

/// One font face file opened at any pixel size by a text backend (TextBackend::openFont).
/// Not thread-safe: use it from the frame thread.
class Font {
public:
    virtual ~Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font file.
    const std::string& path() const { return path_; }
    /// The face inside the file.
    int faceIndex() const { return faceIndex_; }
    /// Family name reported by the face (empty when unknown).
    virtual std::string familyName() = 0;

    /// Distance between two baselines, pixels, at pixel size `px`.
    virtual int lineHeight(int px, bool bold) = 0;
    /// Advance width, pixels, of one line of UTF-8 text (no line breaks) at pixel size `px`.
    virtual int lineWidth(std::string_view line, int px, bool bold) = 0;
    /// True when the face has a glyph for `codepoint`.
    virtual bool hasGlyph(uint32_t codepoint) = 0;
    /// Renders one line (anti-aliased) into `out`; an empty line gives an empty coverage with the
    /// line height. Returns false when rendering failed.
    virtual bool renderLine(std::string_view line, int px, bool bold, GlyphCoverage& out) = 0;

    /// Sizes are clamped to this range.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

protected:
    Font(std::string path, int faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}

private:
    std::string path_;
    int faceIndex_ = 0;
};

}  // namespace hv
