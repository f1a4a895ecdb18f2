#pragma once

// A font opened through SDL_ttf (private to the text backend).

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gui/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace hv {

class TtfFont : public Font {
public:
    /// Face `faceIndex` of the file, or nullptr when it is not a usable font. `library` is held
    /// for as long as the font lives: SDL_ttf must outlast every font it opened.
    static std::unique_ptr<TtfFont> open(const std::string& path, int faceIndex,
                                         std::shared_ptr<const void> library);
    ~TtfFont() override;

    std::string familyName() override;
    int lineHeight(int px, bool bold) override;
    int lineWidth(std::string_view line, int px, bool bold) override;
    bool hasGlyph(uint32_t codepoint) override;
    bool renderLine(std::string_view line, int px, bool bold, GlyphCoverage& out) override;

private:
    TtfFont(const std::string& path, int faceIndex, std::shared_ptr<const void> library);
    TTF_Font* sized(int px, bool bold);
    const char* cstr(std::string_view s);

    std::shared_ptr<const void> library_;
    std::unordered_map<int, TTF_Font*> sizes_;  // key: pixel size * 2 + bold
    std::string scratch_;                       // NUL-terminated copy of a line for SDL_ttf
};

}  // namespace hv
