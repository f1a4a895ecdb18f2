/*
 * Paints the menu's textures pixel by pixel and mixes its theme tune from two synthesised voices.
 * An image function passes a shading lambda to a shared painter, which calls it at pixel centres
 * and returns a finished texture. The icons and the card measure signed distances to their shapes,
 * turn those into coverage and stack colours from back to front, so the order of the layers
 * decides what hides what. The two backdrops compute only a varying alpha over one dark colour. No
 * state is kept between calls: a further call paints or mixes its result again.
 */
#include "content/menu/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

/// A texture painted by `shade` at each pixel centre, in unit coordinates (0..1, y up).
std::shared_ptr<hv::Texture> paint(int w, int h,
                                   const std::function<hv::Color(float, float)>& shade) {
    auto t = std::make_shared<hv::Texture>(w, h, hv::Color32{0, 0, 0, 0});
    t->setWrapMode(hv::TextureWrapMode::Clamp);
    // The half-pixel offset samples centres, so `shade` never receives exactly 0 or 1: with w =
    // 64, x = 0 gives about 0.008 and x = 63 about 0.992.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y,
                        shade((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    t->apply();
    return t;
}

/// Coverage of a shape from its signed distance (negative inside), `aa` the edge width.
float cover(float d, float aa) {
    // The ramp is centred on the outline: d = 0 gives 0.5, d = -aa/2 gives 1 and d = aa/2 gives 0.
    // `aa` must be above zero and in the same units as `d`.
    return std::clamp(0.5f - d / aa, 0.f, 1.f);
}

// Lays `src` over `dst` with straight (not premultiplied) alpha, scaling the alpha of `src` by
// `coverage` first. Over a transparent `dst` the result keeps the colour of `src`, so a first
// layer gets no dark fringe at its soft edge.
hv::Color over(hv::Color dst, hv::Color src, float coverage) {
    const float a = src.a * coverage;
    const float outA = a + dst.a * (1 - a);
    // Nothing visible in either layer; returning here avoids dividing by zero in `mix`.
    if (outA <= 0) return {0, 0, 0, 0};
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

// Converts hue, saturation and value to an opaque colour. Hue is in turns and wraps, so the
// negative angles from atan2 are fine: -0.25 becomes 0.75, which is sector 4 with f = 0.5, and at
// full s and v gives {0.5, 0, 1}.
hv::Color hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float i = std::floor(h * 6);
    const float f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to exactly 1 after wrapping, making i = 6; the modulo
    // brings that back to sector 0, which is red as well.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

/// Signed distance to a regular five-pointed star around (cx, cy).
float starDistance(float x, float y, float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> p;
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius; the first is an
    // outer one pointing straight up.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = hv::mathf::PI / 2 + static_cast<float>(i) * hv::mathf::PI / 5;
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    float d = 1e9f;
    bool inside = false;
    // `j` trails `i` by one and starts at the last corner, so the edge that closes the outline is
    // included.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const auto [ax, ay] = p[i];
        const auto [bx, by] = p[j];
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        // Clamping keeps the nearest point on the edge itself; without it the distance would be to
        // the endless line through both corners.
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        // Even-odd test: a ray towards +x flips `inside` at each edge it crosses. The first
        // condition also rules out horizontal edges, so by - ay is not zero in the division.
        if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
    }
    return inside ? -d : d;
}

// Signed distance to a box with rounded corners. `hx` and `hy` are half sizes that already include
// the corner radius `r`, so r should not exceed either. At the middle of the right side qx = r,
// and the result is r + 0 - r = 0.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

std::shared_ptr<hv::Texture> MenuArt::colorWheel(int size) {
    auto t = paint(size, size, [size](float x, float y) {
        const float dx = x * 2 - 1, dy = y * 2 - 1;
        // Capped at 1 so that the corners beyond the disc keep the rim's colour instead of going
        // on to darken.
        const float r = std::min(1.f, std::hypot(dx, dy));
        const float hue = std::atan2(dy, dx) / (2 * hv::mathf::PI);
        // White to full colour over the inner half, full colour to a deep shade at the rim.
        const float sat = std::min(1.f, r * 2);
        // Falls from 1 at half the radius through 0.625 at r = 0.75 to 0.25 at the rim.
        const float val = r <= 0.5f ? 1.f : 1.f - (r - 0.5f) * 1.5f;
        hv::Color c = hsv(hue, sat, val);
        // Uses the uncapped distance, since the capped one could never pass the rim and the
        // corners would stay half visible. The disc spans 2 units here, so 2 / size is an edge one
        // pixel wide.
        c.a = cover(std::hypot(dx, dy) - 1, 2.f / static_cast<float>(size));
        return c;
    });
    t->name = "ColorPick";
    // Point filtering without mip levels shows the painted pixels as they are, not blends of
    // neighbours.
    t->setFilterMode(hv::FilterMode::Point);
    t->setMipmaps(false);
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::titleBackdrop() {
    auto t = paint(64, 32, [](float x, float y) {
        // Full strength up to x = 0.2, then a straight fade to nothing at x = 0.55.
        const float band = std::clamp(1.f - (x - 0.2f) / 0.35f, 0.f, 1.f);
        const float top = std::clamp((y - 0.75f) / 0.25f, 0.f, 1.f);
        // The larger of the two is taken, not the sum, so the top left corner where they overlap
        // stays at 0.78.
        const float a = std::max(0.78f * band, 0.45f * top);
        return hv::Color{0.03f, 0.05f, 0.12f, a};
    });
    t->name = "TitleBackdrop";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::pageBackdrop() {
    auto t = paint(64, 32, [](float x, float y) {
        const float ex = std::abs(x * 2 - 1), ey = std::abs(y * 2 - 1);
        // Light over the middle, where the about screen's credits are drawn beneath it.
        const float edge = std::clamp(std::max(ex, ey * 0.8f) * 1.4f - 0.5f, 0.f, 1.f);
        return hv::Color{0.02f, 0.04f, 0.1f, 0.12f + 0.7f * edge * edge};
    });
    t->name = "PageBackdrop";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::pageDot(bool on, int size) {
    const float aa = 2.f / static_cast<float>(size);
    auto t = paint(size, size, [on, aa](float x, float y) {
        const float d = std::hypot(x - 0.5f, y - 0.5f);
        hv::Color c = on ? hv::Color{1, 0.85f, 0.3f, 1} : hv::Color{0.75f, 0.78f, 0.85f, 0.55f};
        // Multiplied, not assigned, so the dim dot keeps its 0.55 translucency inside the soft
        // edge.
        c.a *= cover(d - (on ? 0.42f : 0.32f), aa);
        return c;
    });
    t->name = on ? "DotOn" : "DotOff";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::star(int size) {
    const float aa = 2.f / static_cast<float>(size);
    auto t = paint(size, size, [aa](float x, float y) {
        const float d = starDistance(x, y, 0.5f, 0.48f, 0.47f, 0.2f);
        hv::Color rim{0.55f, 0.35f, 0.05f, 1};
        hv::Color body{1, 0.8f + 0.15f * y, 0.25f, 1};
        hv::Color c = over({0, 0, 0, 0}, rim, cover(d, aa));
        // Adding 0.04 to the distance shrinks the shape by that much, which leaves the darker rim
        // showing around the body.
        return over(c, body, cover(d + 0.04f, aa));
    });
    t->name = "Star";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::padlock(int size) {
    const float aa = 2.f / static_cast<float>(size);
    auto t = paint(size, size, [aa](float x, float y) {
        const float body = roundedBox(x, y, 0.5f, 0.32f, 0.3f, 0.22f, 0.06f);
        // A ring of radius 0.19 and half thickness 0.05. Below y = 0.56 the height term is held at
        // 0, so only x counts and the arch continues as two straight legs.
        const float shackle =
            std::abs(std::hypot(x - 0.5f, std::max(0.f, y - 0.56f)) - 0.19f) - 0.05f;
        // A distance of 1 means no coverage, which ends the legs at y = 0.5. The body reaches up
        // to 0.54 and is painted afterwards, so it hides the cut.
        const float shackleCut = y < 0.5f ? 1.f : shackle;
        const float hole = std::hypot(x - 0.5f, y - 0.34f) - 0.05f;
        hv::Color c = over({0, 0, 0, 0}, {0.82f, 0.85f, 0.9f, 1}, cover(shackleCut, aa));
        c = over(c, {1, 0.78f, 0.22f, 1}, cover(body, aa));
        return over(c, {0.35f, 0.22f, 0.05f, 1}, cover(hole, aa));
    });
    t->name = "Padlock";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::tick(int size) {
    const float aa = 2.f / static_cast<float>(size);
    auto segment = [](float x, float y, float ax, float ay, float bx, float by) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        return std::hypot(px - dx * t, py - dy * t);
    };
    auto t = paint(size, size, [aa, segment](float x, float y) {
        // Two strokes that share the point (0.42, 0.28). Taking the smaller distance joins them,
        // and subtracting 0.08 gives them thickness and round ends.
        const float d = std::min(segment(x, y, 0.2f, 0.52f, 0.42f, 0.28f),
                                 segment(x, y, 0.42f, 0.28f, 0.82f, 0.76f)) -
                        0.08f;
        return hv::Color{0.3f, 0.95f, 0.45f, cover(d, aa)};
    });
    t->name = "Tick";
    return t;
}

std::shared_ptr<hv::Texture> MenuArt::promoCard() {
    constexpr int w = 200, h = 320;
    const float aa = 2.f / static_cast<float>(w);
    auto t = paint(w, h, [aa](float x, float y) {
        const float ys = y * 1.6f;  // square units: the card is 1 × 1.6
        const float card = roundedBox(x, ys, 0.5f, 0.8f, 0.47f, 0.77f, 0.08f);
        hv::Color c = over({0, 0, 0, 0}, {0.85f, 0.88f, 0.95f, 1}, cover(card, aa));
        const hv::Color deep{0.05f, 0.1f + 0.12f * y, 0.3f + 0.25f * y, 1};
        // The blue field is the card shrunk by 0.025, so the pale layer below remains as a border.
        c = over(c, deep, cover(card + 0.025f, aa));
        // Beacon stripes across the top: red left, blue right.
        if (ys > 1.3f && ys < 1.42f) {
            const hv::Color beacon =
                x < 0.5f ? hv::Color{0.95f, 0.15f, 0.1f, 1} : hv::Color{0.2f, 0.4f, 1, 1};
            // The inset card limits the stripes at the sides, while the bounds on `ys` cut them
            // hard above and below.
            c = over(c, beacon, cover(card + 0.05f, aa));
        }
        // The badge: a gold star in a light ring.
        const float ring = std::abs(std::hypot(x - 0.5f, ys - 0.78f) - 0.3f) - 0.025f;
        c = over(c, {0.9f, 0.92f, 1, 1}, cover(ring, aa));
        // The outer radius of 0.26 fits within the ring, whose inner edge is at 0.275.
        const float s = starDistance(x, ys, 0.5f, 0.77f, 0.26f, 0.11f);
        c = over(c, {1, 0.82f, 0.25f, 1}, cover(s, aa));
        // Road stripes at the bottom.
        if (ys < 0.35f && ys > 0.2f && std::fmod(x * 5.f, 1.f) < 0.55f)
            c = over(c, {0.95f, 0.95f, 0.9f, 0.8f}, cover(card + 0.05f, aa));
        return c;
    });
    t->name = "PromoCard";
    return t;
}

std::shared_ptr<hv::AudioClip> MenuArt::menuMusic() {
    // A steady patrol theme in A minor at about 140 beats per minute, two bars per chord: melody on
    // a soft square wave, bass on a triangle. Both voices last the same 16 bars, so the clip loops
    // without a seam.
    constexpr float beat = 0.42f;
    const float A2 = 110, C3 = 130.81f, D3 = 146.83f, E3 = 164.81f, F2 = 87.31f, G2 = 98;
    const float A4 = 440, B4 = 493.88f, C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G4 = 392,
                F4 = 349.23f, E4 = 329.63f;
    // The lengths add up to 64 beats, about 26.9 seconds. The closing entry of frequency 0 fills
    // the last bar; a change to the tune must keep this total equal to that of the bass.
    const std::vector<hv::Note> melody = {
        {E4, beat},    {A4, beat},     {C5, beat}, {B4, beat}, {A4, 2 * beat}, {E5, beat},
        {D5, beat},    {C5, 2 * beat}, {A4, beat}, {C5, beat}, {D5, 2 * beat}, {C5, beat},
        {B4, beat},    {G4, 2 * beat}, {B4, beat}, {D5, beat}, {C5, 2 * beat}, {A4, 2 * beat},
        {F4, beat},    {A4, beat},     {C5, beat}, {A4, beat}, {G4, 2 * beat}, {E4, 2 * beat},
        {A4, beat},    {C5, beat},     {E5, beat}, {D5, beat}, {C5, 2 * beat}, {B4, 2 * beat},
        {E5, beat},    {D5, beat},     {C5, beat}, {B4, beat}, {A4, 2 * beat}, {C5, 2 * beat},
        {B4, beat},    {A4, beat},     {G4, beat}, {B4, beat}, {A4, 4 * beat}, {A4, 4 * beat},
        {0, 4 * beat},
    };
    std::vector<hv::Note> bass;
    // One root a bar, struck on four beats: 16 roots make the same 64 beats as the melody.
    for (float root : {A2, A2, F2, F2, C3, C3, G2, G2, A2, A2, F2, F2, D3, E3, A2, A2})
        for (int i = 0; i < 4; ++i)
            bass.push_back({root, beat});

    hv::Envelope lead{0.02f, 0.1f, 0.6f, 0.08f};
    hv::Envelope low{0.01f, 0.2f, 0.5f, 0.1f};
    auto top = hv::ClipSynth::melody("menu-lead", hv::Waveform::Square, melody, lead, 0.22f);
    auto bottom = hv::ClipSynth::melody("menu-bass", hv::Waveform::Triangle, bass, low, 0.5f);
    // Sized for the longer voice and filled with zeros, so a difference in length leaves silence
    // at the end of the shorter one.
    std::vector<float> mix(std::max(top->samples().size(), bottom->samples().size()), 0.f);
    for (size_t i = 0; i < top->samples().size(); ++i)
        mix[i] += top->samples()[i];
    for (size_t i = 0; i < bottom->samples().size(); ++i)
        mix[i] += bottom->samples()[i];
    // The length is read from `mix` here, before the next statement moves the samples out.
    auto clip = std::make_shared<hv::AudioClip>("menu-music", hv::ClipSynth::kRate, 1, mix.size());
    clip->setSamples(std::move(mix));
    return clip;
}

}  // namespace content
