/*
 * Paints the on-screen driving controls from signed distance shapes and registers the results as
 * assets. Each painter turns its size into fractions, builds a list of shape and colour layers,
 * and hands it to paintPixels; layers listed later lie over earlier ones, so list order is part of
 * the drawing. A shape is a function of x and y that is negative inside, which is why the
 * half-plane lambdas here are written as differences. The painters share the white tints and
 * arrowHead, and keep no state between calls.
 */
#include "content/ui/ControlArt.h"

#include "content/art/Sdf.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// Shapes are in pixels from the bottom-left corner; see art/Sdf.h.
using namespace sdf;

const hv::Color kFill{1, 1, 1, 0.45f};
const hv::Color kRim{1, 1, 1, 1};
const hv::Color kArrow{1, 1, 1, 0.95f};

/// An arrow head pointing along (dx, dy) with its tip at (tx, ty), `size` pixels long.
Sdf arrowHead(float tx, float ty, float dx, float dy, float size) {
    // (dx, dy) must have length 1, since it scales both the length and the base. The base lies
    // `size` behind the tip and reaches 0.6 of `size` to each side along the perpendicular (-dy,
    // dx).
    const hv::Vector2 tip{tx, ty}, back{tx - dx * size, ty - dy * size};
    const hv::Vector2 side{-dy * size * 0.6f, dx * size * 0.6f};
    return triangle(tip, back + side, back - side);
}

}  // namespace

std::shared_ptr<hv::Texture> ControlArt::throttlePad(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The rim never gets thinner than 2 pixels, which matters for widths below 50. The frame is
    // inset by the same amount, so the outline drawn on its edge stays inside the picture.
    const float rim = std::max(2.f, w * 0.04f);
    const float r = w * 0.3f;
    Sdf frame = roundedBox(w / 2, h / 2, w / 2 - rim, h / 2 - rim, r);
    // For the default 96 by 240, the arrows are 26.88 long; the upper one has its tip at y 218.88
    // and its base at y 192.
    const float a = w * 0.28f;
    return paintPixels(width, height,
                       {{frame, kFill},
                        {outline(frame, rim * 0.5f), kRim},
                        {arrowHead(w / 2, h - w * 0.22f, 0, 1, a), kArrow},
                        {arrowHead(w / 2, w * 0.22f, 0, -1, a), kArrow}});
}

std::shared_ptr<hv::Texture> ControlArt::steerPad(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The throttle pad's layout on its side: every proportion comes from the height here, the
    // short edge in both, so at the default sizes the two pads get equal rims, corners and arrows.
    const float rim = std::max(2.f, h * 0.04f);
    const float r = h * 0.3f;
    Sdf frame = roundedBox(w / 2, h / 2, w / 2 - rim, h / 2 - rim, r);
    const float a = h * 0.28f;
    return paintPixels(width, height,
                       {{frame, kFill},
                        {outline(frame, rim * 0.5f), kRim},
                        {arrowHead(h * 0.22f, h / 2, -1, 0, a), kArrow},
                        {arrowHead(w - h * 0.22f, h / 2, 1, 0, a), kArrow}});
}

std::shared_ptr<hv::Texture> ControlArt::knob(int size) {
    const float s = static_cast<float>(size), c = s / 2;
    return paintPixels(size, size,
                       {{circle(c, c, s * 0.46f), {1, 1, 1, 0.55f}},
                        {ring(c, c, s * 0.44f, s * 0.025f), {1, 1, 1, 0.9f}},
                        {circle(c, c, s * 0.16f), {1, 1, 1, 0.35f}}});
}

std::shared_ptr<hv::Texture> ControlArt::wheel(int size) {
    const float s = static_cast<float>(size), c = s / 2;
    // The rim's outer edge line sits at 0.43 + 0.05 = 0.48 of the size, just inside the half width
    // of 0.5; widening either value soon cuts the wheel off at the picture's border.
    const float rimR = s * 0.43f, rimW = s * 0.05f;
    const float spoke = s * 0.035f;
    const hv::Color body{0.95f, 0.95f, 0.95f, 1};
    // The spokes run from the centre to the left, right and bottom, and the hub comes after them
    // to cover where they meet. The red mark is cut from a slightly thicker ring, so it follows
    // the rim's curve and covers its full thickness.
    std::vector<Layer> layers = {
        {ring(c, c, rimR, rimW), body},
        {ring(c, c, rimR + rimW, s * 0.008f), {0.2f, 0.2f, 0.2f, 0.8f}},
        {segment(c, c, c - rimR, c, spoke), body},
        {segment(c, c, c + rimR, c, spoke), body},
        {segment(c, c, c, c - rimR, spoke), body},
        {circle(c, c, s * 0.12f), body},
        {ring(c, c, s * 0.12f, s * 0.01f), {0.2f, 0.2f, 0.2f, 0.8f}},
        // The top mark shows how far the wheel has turned.
        {intersect(ring(c, c, rimR, rimW * 1.05f),
                   roundedBox(c, c + rimR, s * 0.035f, rimW * 2, 2)),
         {0.85f, 0.1f, 0.1f, 1}},
    };
    return paintPixels(size, size, layers);
}

std::shared_ptr<hv::Texture> ControlArt::beaconButton(bool on, int size) {
    const float s = static_cast<float>(size), c = s / 2;
    std::vector<Layer> layers = {
        {circle(c, c, s * 0.47f), {0.15f, 0.17f, 0.2f, 0.85f}},
        {ring(c, c, s * 0.45f, s * 0.025f), {1, 1, 1, 0.95f}},
        // Base of the beacon.
        {roundedBox(c, s * 0.3f, s * 0.24f, s * 0.05f, s * 0.02f), {0.85f, 0.85f, 0.85f, 1}},
    };
    // The dome: two halves, left red and right blue.
    Sdf dome = intersect(circle(c, s * 0.36f, s * 0.2f), [=](float, float y) {
        // Negative above the dome's centre height, so the intersection drops the lower half of the
        // circle.
        return s * 0.36f - y;  // upper half only
    });
    // Both halves are cut from the same dome at x = c, one with the sign reversed, so they meet
    // without overlapping.
    Sdf leftHalf = intersect(dome, [=](float x, float) { return x - c; });
    Sdf rightHalf = intersect(dome, [=](float x, float) { return c - x; });
    const hv::Color red = on ? hv::Color{1, 0.15f, 0.1f, 1} : hv::Color{0.35f, 0.2f, 0.2f, 1};
    const hv::Color blue = on ? hv::Color{0.15f, 0.35f, 1, 1} : hv::Color{0.2f, 0.22f, 0.35f, 1};
    layers.push_back({leftHalf, red});
    layers.push_back({rightHalf, blue});
    if (on) {
        // Rays around the lit dome.
        for (int i = 0; i < 5; ++i) {
            // Five rays fan out evenly from 27 to 153 degrees in steps of 31.5, with i = 2
            // pointing straight up. Angles grow from the right, so i below 2 takes the blue of the
            // right half, i above 2 the red of the left, and the middle one is white.
            float a = hv::mathf::PI * (0.15f + 0.175f * static_cast<float>(i));
            float dx = std::cos(a), dy = std::sin(a);
            float cy = s * 0.36f;
            layers.push_back({segment(c + dx * s * 0.26f, cy + dy * s * 0.26f, c + dx * s * 0.36f,
                                      cy + dy * s * 0.36f, s * 0.02f),
                              i < 2 ? blue : (i > 2 ? red : hv::Color{1, 1, 1, 1})});
        }
    }
    return paintPixels(size, size, layers);
}

void registerControlAssets(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    // The painters run at their default sizes, so changing a default in the header changes the
    // registered picture. Both beacon states come from one painter, which keeps base and dome in
    // place when the pictures are swapped.
    res.registerMissing(
        {
            {controlart::kThrottlePad, [] { return ControlArt::throttlePad(); }},
            {controlart::kSteerPad, [] { return ControlArt::steerPad(); }},
            {controlart::kKnob, [] { return ControlArt::knob(); }},
            {controlart::kWheel, [] { return ControlArt::wheel(); }},
            {controlart::kBreakOff, [] { return ControlArt::beaconButton(false); }},
            {controlart::kBreakOn, [] { return ControlArt::beaconButton(true); }},
        },
        hv::AssetMaking::AnyThread);  // painted from shapes alone
}

}  // namespace content
