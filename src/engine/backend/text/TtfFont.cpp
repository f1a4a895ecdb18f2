/*
 * Implements a font on SDL_ttf, where a handle is tied to the size it was opened at, so one object
 * keeps a handle per pixel size and weight. open() proves the file and stores the first handle;
 * the measuring and rendering methods then fetch theirs through sized(), which opens missing ones
 * on demand. Text goes through a single scratch buffer on its way to SDL_ttf. Without a handle,
 * the methods answer with substitutes such as a zero width or the clamped size as line height.
 */
#include "engine/backend/text/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace hv {

namespace {
/// Opens the font file close-on-exec, so that a program the game starts (the link opener) never
/// inherits a descriptor of it.
TTF_Font* openFont(const std::string& path, int px, int faceIndex) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return nullptr;
    // SDL_TRUE passes ownership of the file to the stream, but only on success; the failure branch
    // therefore still closes it by hand.
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) {
        std::fclose(file);
        return nullptr;
    }
    return TTF_OpenFontIndexRW(rw, 1, px, faceIndex);  // closes the file, also on failure
}

int clampPx(int px) {
    return std::clamp(px, Font::kMinSize, Font::kMaxSize);
}
}  // namespace

TtfFont::TtfFont(const std::string& path, int faceIndex, std::shared_ptr<const void> library)
    : Font(path, faceIndex), library_(std::move(library)) {}

// The body runs before library_ is released, so the handles close while SDL_ttf is still up.
// Entries of failed opens are null and skipped.
TtfFont::~TtfFont() {
    for (auto& [key, f] : sizes_)
        if (f) TTF_CloseFont(f);
}

std::unique_ptr<TtfFont> TtfFont::open(const std::string& path, int faceIndex,
                                       std::shared_ptr<const void> library) {
    if (path.empty() || !TTF_WasInit()) return nullptr;
    // Opening once at a typical size proves the file is a font before anyone relies on it.
    TTF_Font* probe = openFont(path, 16, faceIndex);
    if (!probe) return nullptr;
    std::unique_ptr<TtfFont> font(new TtfFont(path, faceIndex, std::move(library)));
    // The probe is kept as the regular 16 pixel handle, under key 32, and the destructor closes it
    // with the rest.
    font->sizes_[16 * 2] = probe;
    return font;
}

TTF_Font* TtfFont::sized(int px, bool bold) {
    px = clampPx(px);
    // Clamping comes first, so all sizes beyond a limit share one entry. The low bit holds the
    // weight: 20 pixels gives 40 regular and 41 bold.
    const int key = px * 2 + (bold ? 1 : 0);
    auto it = sizes_.find(key);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = openFont(path(), px, faceIndex());
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failed open is remembered too, so it is not retried every frame.
    sizes_[key] = f;
    return f;
}

// A view need not end in NUL, which SDL_ttf requires. The pointer holds only until the next call
// overwrites the buffer.
const char* TtfFont::cstr(std::string_view s) {
    scratch_.assign(s.data(), s.size());
    return scratch_.c_str();
}

std::string TtfFont::familyName() {
    TTF_Font* f = sized(16, false);
    const char* name = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return name ? name : "";
}

int TtfFont::lineHeight(int px, bool bold) {
    TTF_Font* f = sized(px, bold);
    return f ? TTF_FontLineSkip(f) : clampPx(px);
}

int TtfFont::lineWidth(std::string_view line, int px, bool bold) {
    if (line.empty()) return 0;
    TTF_Font* f = sized(px, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, cstr(line), &w, &h) != 0) return 0;
    return w;
}

bool TtfFont::hasGlyph(uint32_t codepoint) {
    TTF_Font* f = sized(16, false);
    return f && TTF_GlyphIsProvided32(f, codepoint) != 0;
}

// Sets width, height and an empty alpha before anything can fail. An empty line counts as success:
// zero width, but a full line's height.
bool TtfFont::renderLine(std::string_view line, int px, bool bold, GlyphCoverage& out) {
    TTF_Font* f = sized(px, bold);
    out.width = 0;
    out.height = f ? TTF_FontLineSkip(f) : clampPx(px);
    out.alpha.clear();
    if (!f) return false;
    if (line.empty()) return true;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, cstr(line), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* argb = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source goes whether or not the conversion worked, which leaves argb as the one
        // surface to free below.
        SDL_FreeSurface(s);
        if (!argb) return false;
    }
    SDL_LockSurface(argb);
    out.width = argb->w;
    // The image is at least one line skip tall. With a skip of 24 and a surface of 22 rows, the
    // last two rows keep the zero fill.
    out.height = std::max(out.height, argb->h);
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped in bytes by the pitch, which may be larger than four times the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                      static_cast<size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace hv
