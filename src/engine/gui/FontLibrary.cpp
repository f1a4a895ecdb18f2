/*
 * Measures text and turns it into RGBA images through one opened font, keeping both kinds of
 * result in bounded least-recently-used caches. The constructor settles on a font once; without
 * one, sizes are estimated and images come out empty. measure and rasterize clamp the size, build
 * a key and look it up, and only on a miss call measureNow or render and store the result. Wrapped
 * text goes through layoutLines on both paths, so it is drawn with the breaks it was measured
 * with. Lookups reorder the caches and misses reuse the scratch list lines_, so calls on one
 * library must not overlap.
 */
#include "engine/gui/FontLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/gui/Utf8.h"

namespace hv {

namespace {

// Red lands in the top byte and alpha in the lowest: r 255, g 128, b 0, a 255 packs to 0xFF8000FF.
// Colors that differ by less than an 8-bit step can share a key, and so a raster.
uint32_t packColor(Color c) {
    Color32 p = Color32::fromColor(c);
    return (uint32_t{p.r} << 24) | (uint32_t{p.g} << 16) | (uint32_t{p.b} << 8) | p.a;
}

// Everything a raster depends on, with the floats quantised to what can be seen.
template <class Text>
struct BasicRasterKey {
    Text text;
    int size = 0;
    uint32_t color = 0;
    uint32_t effectColor = 0;
    int wrapWidth = 0;  // the float's bits
    int effectDx = 0;
    int effectDy = 0;
    uint8_t flags = 0;  // bold | align << 1 | effect << 3
};
using RasterKey = BasicRasterKey<std::string>;
using RasterKeyView = BasicRasterKey<std::string_view>;

// Has to compare each field of the key: one left out would let a request get the raster of a
// different one. The text is compared last, after the cheap integer tests.
template <class A, class B>
bool sameKey(const A& a, const B& b) {
    return a.size == b.size && a.color == b.color && a.effectColor == b.effectColor &&
           a.wrapWidth == b.wrapWidth && a.effectDx == b.effectDx && a.effectDy == b.effectDy &&
           a.flags == b.flags && std::string_view(a.text) == std::string_view(b.text);
}

// Hashes an owning key and a view key alike, which transparent lookup relies on. With
// is_transparent here and in KeyEq, a cache hit needs no std::string built for the text.
struct KeyHash {
    using is_transparent = void;
    template <class K>
    size_t operator()(const K& k) const {
        size_t h = std::hash<std::string_view>{}(std::string_view(k.text));
        auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<uint64_t>(k.size));
        mix(k.color);
        mix(k.effectColor);
        mix(static_cast<uint64_t>(k.wrapWidth));
        // The vertical offset goes through uint32_t first; a negative one would otherwise
        // sign-extend and overwrite the upper half, where the horizontal offset sits.
        mix(static_cast<uint64_t>(k.effectDx) << 32 | static_cast<uint32_t>(k.effectDy));
        mix(k.flags);
        return h;
    }
};
struct KeyEq {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return sameKey(a, b);
    }
};

// Builds the lookup key without copying the text, so the key is good only while the caller's text
// lives. Zero and negative wrap widths both become 0, as both mean no wrapping.
RasterKeyView keyOf(std::string_view text, int size, Color color, const TextOptions& o) {
    RasterKeyView k;
    k.text = text;
    k.size = size;
    k.color = packColor(color);
    // Exact, not rounded: a line fits or wraps by its width against this very number.
    k.wrapWidth = std::bit_cast<int>(o.wrapWidth > 0 ? o.wrapWidth : 0.f);
    // The fields must not overlap: align has bits 1 and 2, so its values must stay below 4. Bold
    // with align 2 and effect 1 gives 1 | 4 | 8 = 13.
    k.flags = static_cast<uint8_t>((o.bold ? 1 : 0) | static_cast<int>(o.align) << 1 |
                                   static_cast<int>(o.effect) << 3);
    // Without an effect its color and distance stay zero in the key, so requests that differ only
    // in these unused values share one entry. The rounding matches render's: distances 1.2 and 1.4
    // both move a copy by 1 pixel.
    if (o.effect != TextEffect::None) {
        k.effectColor = packColor(o.effectColor);
        k.effectDx = static_cast<int>(std::lround(o.effectDistance.x));
        k.effectDy = static_cast<int>(std::lround(o.effectDistance.y));
    }
    return k;
}

}  // namespace

// A bounded map from keys to values, least recently used first out.
template <class Value>
struct LruMap {
    struct Entry {
        RasterKey key;
        Value value;
    };
    std::list<Entry> lru;  // most recently used first
    // Points into the list; list iterators survive splicing and the removal of other nodes, so
    // entries can be reordered without touching the index.
    std::unordered_map<RasterKey, typename std::list<Entry>::iterator, KeyHash, KeyEq> index;
    size_t capacity = 256;

    // A hit moves the entry to the front by relinking its node, with no copy. The returned pointer
    // holds until that entry is evicted, so callers copy the value out at once.
    const Value* find(const RasterKeyView& key) {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        lru.splice(lru.begin(), lru, it->second);
        return &it->second->value;
    }
    // Call only after find has missed. For a key already present, emplace would keep the old
    // iterator and the list would gain a second entry the index does not know.
    void insert(const RasterKeyView& view, Value value) {
        // Aggregate initialisation follows the declaration order of BasicRasterKey, so a field
        // added there must be added here at the same place.
        RasterKey key{std::string(view.text), view.size,     view.color,    view.effectColor,
                      view.wrapWidth,         view.effectDx, view.effectDy, view.flags};
        lru.push_front({key, std::move(value)});
        index.emplace(std::move(key), lru.begin());
        trim();
    }
    void trim() {
        while (lru.size() > capacity) {
            // The index entry goes first, because its key is read from the list node that pop_back
            // destroys.
            index.erase(lru.back().key);
            lru.pop_back();
        }
    }
};

struct FontLibrary::Cache {
    LruMap<std::shared_ptr<TextRaster>> rasters;
    // Measuring asks the font to shape the text, which costs about as much as a small raster:
    // a label drawn every frame is measured once while its text stays.
    LruMap<Vector2> sizes;
    uint64_t renders = 0;
    uint64_t measures = 0;
    uint64_t nextId = 1;
};

FontLibrary::FontLibrary() : FontLibrary(Options{}) {}

// Tries the font sources in order of priority: the given path, the path in the named environment
// variable, then the installed fonts. The first face that opens wins. Capacities of 0 are raised
// to 1.
FontLibrary::FontLibrary(Options options)
    : backend_(std::move(options.backend)), cache_(std::make_unique<Cache>()) {
    cache_->rasters.capacity = std::max<size_t>(1, options.rasterCacheCapacity);
    cache_->sizes.capacity = std::max<size_t>(1, options.sizeCacheCapacity);
    // Does nothing once a font is open, which is what makes the order of the calls below the
    // priority. An empty path or a null backend is skipped without a log line.
    auto tryOpen = [this](const std::string& path, int index, const char* what) {
        if (font_ || path.empty() || !backend_) return;
        font_ = backend_->openFont(path, index);
        if (!font_) Log::info("GUI font: cannot open " + path + " (" + what + ")");
    };
    tryOpen(options.fontPath, 0, "given file");
    if (!options.fontPathVariable.empty())
        if (const char* env = std::getenv(options.fontPathVariable.c_str()))
            tryOpen(env, 0, options.fontPathVariable.c_str());
    // The system is asked only when the explicit sources gave no font.
    if (!font_ && options.useSystemFonts && backend_) {
        if (std::optional<FontFace> face = backend_->findSystemFont(kPreferredFamily)) {
            tryOpen(face->path, face->index, "installed fonts");
            if (font_ && !face->coversCjk)
                Log::info("GUI font: no Chinese font installed; using " + face->family);
        }
    }
    if (font_)
        fontPath_ = font_->path();
    else
        Log::info("GUI font: no usable font; text sizes are estimated, text not drawn");
}

FontLibrary::~FontLibrary() {
    // The font is released before the backend that opened it.
    font_.reset();
    cache_.reset();
    backend_.reset();
}

int FontLibrary::clampSize(int size) {
    return std::clamp(size, Font::kMinSize, Font::kMaxSize);
}

// Without a font the estimate is 1.2 times the size, rounded up: size 16 gives 19.2, so 20 pixels.
float FontLibrary::lineHeight(int size, bool bold) {
    size = clampSize(size);
    if (font_) return static_cast<float>(font_->lineHeight(size, bold));
    return std::ceil(static_cast<float>(size) * 1.2f);
}

// Estimates a wide character as one full size and others as half: two narrow and one wide
// character at size 20 give (0.5 + 0.5 + 1) * 20 = 40. The loop has no step of its own, as
// utf8::next advances i.
float FontLibrary::fallbackWidth(std::string_view line, int size) const {
    float w = 0;
    for (size_t i = 0; i < line.size();)
        w += utf8::isWide(utf8::next(line, i)) ? 1.0f : 0.5f;
    return w * static_cast<float>(size);
}

// Expects a size already clamped and a line without breaks; the callers see to both.
float FontLibrary::widthOf(std::string_view line, int size, bool bold) {
    if (font_) return static_cast<float>(font_->lineWidth(line, size, bold));
    return fallbackWidth(line, size);
}

namespace {

// Pieces a line may break between: a run of spaces, a single wide character, or a word.
size_t nextToken(std::string_view s, size_t i) {
    // Needs i inside the string and returns the end of the token that starts there. In "ab  cd"
    // the tokens from 0 end at 2, 4 and 6.
    size_t j = i;
    uint32_t cp = utf8::next(s, j);
    if (cp == ' ') {
        while (j < s.size() && s[j] == ' ')
            ++j;
        return j;
    }
    if (utf8::isWide(cp)) return j;
    while (j < s.size()) {
        // Looks one character ahead in k and commits it to j only if it belongs to the word, so
        // the space or wide character that ends the word is left for the next call.
        size_t k = j;
        uint32_t c = utf8::next(s, k);
        if (c == ' ' || utf8::isWide(c)) break;
        j = k;
    }
    return j;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Splits at each '\n', then wraps paragraphs wider than wrapWidth greedily, token by token. The
// output has at least one line, even for empty text, and "a\n" gives "a" and an empty line.
// Paragraphs that fit are kept as they are, trailing spaces included.
void FontLibrary::layoutLines(std::string_view text, int size, const TextOptions& options,
                              std::vector<std::string>& out) {
    out.clear();
    size = clampSize(size);
    float wrap = options.wrapWidth;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (wrap <= 0 || widthOf(para, size, options.bold) <= wrap) {
            out.emplace_back(para);
        } else {
            std::string line;
            auto fits = [&](std::string_view candidate) {
                return widthOf(candidate, size, options.bold) <= wrap;
            };
            auto flush = [&] {
                out.emplace_back(trimRight(line));
                line.clear();
            };
            for (size_t i = 0; i < para.size();) {
                size_t j = nextToken(para, i);
                std::string_view tok = para.substr(i, j - i);
                i = j;
                if (tok.front() == ' ') {
                    // Spaces are added without a width test and dropped at the start of a line.
                    // With one unit per character and wrap 5, "ab cd efgh" grows to "ab cd " (6
                    // units); "efgh" then does not fit, and flush trims the line to "ab cd".
                    if (!line.empty()) line += tok;
                    continue;
                }
                std::string candidate = line + std::string(tok);
                if (fits(candidate)) {
                    line = std::move(candidate);
                    continue;
                }
                if (!trimRight(line).empty()) flush();
                line.clear();
                if (fits(tok)) {
                    line.assign(tok);
                    continue;
                }
                // A word wider than the whole line: break it between characters.
                for (size_t k = 0; k < tok.size();) {
                    size_t m = k;
                    utf8::next(tok, m);
                    std::string_view ch = tok.substr(k, m - k);
                    k = m;
                    // An empty line takes the character even if it alone is too wide, so the loop
                    // emits no empty lines and always moves on. At wrap 3 with unit characters,
                    // "abcdefg" gives "abc" and "def"; "g" stays in the line for the following
                    // tokens to join.
                    if (!line.empty() && !fits(line + std::string(ch))) flush();
                    line += ch;
                }
            }
            if (!line.empty() || out.empty()) flush();
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

// The result leaves out the effect's margins, so a raster with a shadow or outline can be larger
// than the measured size.
Vector2 FontLibrary::measure(std::string_view text, int size, const TextOptions& options) {
    size = clampSize(size);
    // The size depends on the text, the pixel size, boldness and the wrap width alone.
    TextOptions sizing;
    sizing.bold = options.bold;
    sizing.wrapWidth = options.wrapWidth;
    const RasterKeyView key = keyOf(text, size, Color::clear(), sizing);
    if (const Vector2* known = cache_->sizes.find(key)) return *known;
    const Vector2 measured = measureNow(text, size, sizing);
    ++cache_->measures;
    cache_->sizes.insert(key, measured);
    return measured;
}

Vector2 FontLibrary::measureNow(std::string_view text, int size, const TextOptions& options) {
    float lh = lineHeight(size, options.bold);
    if (options.wrapWidth <= 0) {
        // The common case walks the text in place, without building lines.
        float width = 0;
        int lines = 0;
        size_t start = 0;
        while (true) {
            size_t nl = text.find('\n', start);
            std::string_view line =
                text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            // Splits just as layoutLines does, so a trailing '\n' counts as one more line and
            // empty text is one line high.
            width = std::max(width, widthOf(line, size, options.bold));
            ++lines;
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
        return {width, lh * static_cast<float>(lines)};
    }
    layoutLines(text, size, options, lines_);
    float width = 0;
    for (const std::string& l : lines_)
        width = std::max(width, widthOf(l, size, options.bold));
    return {width, lh * static_cast<float>(lines_.size())};
}

// Callers share the cached raster, and one they still hold outlives its eviction. Empty results,
// as for empty text or a missing font, are cached too.
std::shared_ptr<const TextRaster> FontLibrary::rasterize(std::string_view text, int size,
                                                         Color color, const TextOptions& options) {
    size = clampSize(size);
    const RasterKeyView key = keyOf(text, size, color, options);
    if (const std::shared_ptr<TextRaster>* known = cache_->rasters.find(key)) return *known;
    std::shared_ptr<TextRaster> raster = render(text, size, color, options);
    // The id is given per rendering: cache hits return the same id, while text rendered again
    // after eviction gets a new one.
    raster->id = cache_->nextId++;
    ++cache_->renders;
    cache_->rasters.insert(key, raster);
    return raster;
}

namespace {

// Straight-alpha "over": the text layer on top of the effect layer.
void over(uint8_t* dst, Color top, float topAlpha, Color under, float underAlpha) {
    // Standard "over" with the colors divided by the resulting alpha. White at 0.5 over black at
    // 0.5 gives a = 0.75 and channels of 0.5 / 0.75, stored as 170 with alpha 191. At zero alpha
    // the pixel is cleared instead, which avoids dividing by zero.
    float a = topAlpha + underAlpha * (1 - topAlpha);
    if (a <= 0) {
        dst[0] = dst[1] = dst[2] = dst[3] = 0;
        return;
    }
    auto channel = [&](float t, float u) {
        float v = (t * topAlpha + u * underAlpha * (1 - topAlpha)) / a;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    dst[0] = channel(top.r, under.r);
    dst[1] = channel(top.g, under.g);
    dst[2] = channel(top.b, under.b);
    dst[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
}

}  // namespace

// Works in two stages: the lines are merged into one coverage block, then each output pixel blends
// the text color over the shifted effect copies. Expects a clamped size. Returns a raster without
// pixels when there is no font, no text or no line with any width.
std::shared_ptr<TextRaster> FontLibrary::render(std::string_view text, int size, Color color,
                                                const TextOptions& options) {
    auto raster = std::make_shared<TextRaster>();
    if (!font_ || text.empty()) return raster;
    layoutLines(text, size, options, lines_);
    int lh = font_->lineHeight(size, options.bold);
    std::vector<GlyphCoverage> lines(lines_.size());
    int blockW = 0, blockH = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        font_->renderLine(lines_[i], size, options.bold, lines[i]);
        blockW = std::max(blockW, lines[i].width);
        blockH = std::max(blockH, static_cast<int>(i) * lh + lines[i].height);
    }
    if (blockW == 0) return raster;
    std::vector<uint8_t> block(static_cast<size_t>(blockW) * static_cast<size_t>(blockH), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const GlyphCoverage& g = lines[i];
        int x0 = options.align == TextAlign::Left     ? 0
                 : options.align == TextAlign::Center ? (blockW - g.width) / 2
                                                      : blockW - g.width;
        int y0 = static_cast<int>(i) * lh;
        for (int y = 0; y < g.height && y0 + y < blockH; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint8_t& d = block[static_cast<size_t>(y0 + y) * static_cast<size_t>(blockW) +
                                   static_cast<size_t>(x0 + x)];
                // Where a tall line reaches into the next one's rows, the stronger coverage stays;
                // plain assignment would let the later line's empty pixels erase the earlier
                // glyphs.
                d = std::max(d, g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) +
                                        static_cast<size_t>(x)]);
            }
    }

    // Offsets of the effect copies, and the margins they need around the block.
    int dx = static_cast<int>(std::lround(options.effectDistance.x));
    int dy = static_cast<int>(std::lround(options.effectDistance.y));
    std::vector<std::pair<int, int>> offsets;
    if (options.effect == TextEffect::Shadow) {
        offsets.push_back({dx, dy});
    } else if (options.effect == TextEffect::Outline) {
        // An outline is up to eight copies around the text, so the signs of the distance do not
        // matter. A zero distance on one axis repeats some offsets, which is harmless because the
        // copies are combined by maximum.
        int ax = std::abs(dx), ay = std::abs(dy);
        for (int oy : {-ay, 0, ay})
            for (int ox : {-ax, 0, ax})
                if (ox != 0 || oy != 0) offsets.push_back({ox, oy});
    }
    int left = 0, right = 0, top = 0, bottom = 0;
    for (auto [ox, oy] : offsets) {
        // A copy needs room only on the side it moves to. A shadow at (2, -1) gives right 2 and
        // top 1, so the image grows by 2 columns and 1 row, and textOffset becomes (0, 1).
        left = std::max(left, -ox);
        right = std::max(right, ox);
        top = std::max(top, -oy);
        bottom = std::max(bottom, oy);
    }
    int w = blockW + left + right, h = blockH + top + bottom;
    auto coverageAt = [&](int x, int y) -> float {  // block coverage at image pixel (x, y)
        int bx = x - left, by = y - top;
        if (bx < 0 || by < 0 || bx >= blockW || by >= blockH) return 0;
        return block[static_cast<size_t>(by) * static_cast<size_t>(blockW) +
                     static_cast<size_t>(bx)] /
               255.f;
    };
    raster->width = w;
    raster->height = h;
    raster->textOffset = {static_cast<float>(left), static_cast<float>(top)};
    raster->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float under = 0;
            // Sampling at (x - ox, y - oy) shows the block shifted by (ox, oy), positive y being
            // down. Taking the maximum keeps a translucent outline even where its copies overlap.
            for (auto [ox, oy] : offsets)
                under = std::max(under, coverageAt(x - ox, y - oy));
            float topA = coverageAt(x, y) * color.a;
            over(&raster->rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                static_cast<size_t>(x)) *
                               4],
                 color, topA, options.effectColor, under * options.effectColor.a);
        }
    return raster;
}

size_t FontLibrary::rasterCacheSize() const {
    return cache_->rasters.lru.size();
}

size_t FontLibrary::rasterCacheCapacity() const {
    return cache_->rasters.capacity;
}

// Takes effect at once, dropping the least recently used rasters beyond the new limit; 0 counts as
// 1.
void FontLibrary::setRasterCacheCapacity(size_t capacity) {
    cache_->rasters.capacity = std::max<size_t>(1, capacity);
    cache_->rasters.trim();
}

// Counts cache misses in rasterize, including those that gave an empty raster.
uint64_t FontLibrary::renderCount() const {
    return cache_->renders;
}

size_t FontLibrary::sizeCacheSize() const {
    return cache_->sizes.lru.size();
}

uint64_t FontLibrary::measureCount() const {
    return cache_->measures;
}

}  // namespace hv
