/*
 * Paints the dashboard's plates, the fuel gauge's frame and fill, and the map's car and marker,
 * then registers them as assets. Most painters stack shape layers and pass them to paintPixels,
 * where later layers lie over earlier ones; the gauge's fill is written pixel by pixel instead.
 * The three dashboard lines start from the shared plate helper and place their icons on a grid of
 * 256 by 50 units, scaled to the requested size. The gauge's frame and fill are separate pictures
 * that agree through the window constants, so a change to those moves both.
 */
#include "content/ui/DashboardArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/Sdf.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// Shapes are in pixels from the bottom-left corner; see art/Sdf.h.
using namespace sdf;

const hv::Color kPlate{0.05f, 0.08f, 0.14f, 0.78f};
const hv::Color kPlateRim{0.55f, 0.7f, 0.95f, 0.9f};
const hv::Color kIcon{0.92f, 0.95f, 1.f, 1};
const hv::Color kAccent{1.f, 0.78f, 0.15f, 1};

// The gauge's window, in 256ths of the picture's width and 50ths of its height.
constexpr float kWindowFrom = 58, kWindowTo = 245, kWindowLow = 15, kWindowHigh = 35;

/// The plate every dashboard line sits on: a rounded dark bar with a light rim, open where
/// `hole` is (the gauge's window) when given.
void plate(std::vector<Layer>& layers, float w, float h, Sdf hole = nullptr) {
    // At a height of 50 the rim is 2, the half height 23 and the corner radius 22.5, so the ends
    // are almost full half circles.
    const float rim = std::max(1.5f, h * 0.04f);
    Sdf body = roundedBox(w / 2, h / 2, w / 2 - rim, h / 2 - rim, h * 0.45f);
    if (hole) {
        // Subtracts the hole: a point counts as inside when it is inside the body and outside the
        // hole. A point 4 pixels deep in the hole has -hole = 4, so the larger value is positive
        // and the pixel stays open.
        layers.push_back(
            {[=](float x, float y) { return std::max(body(x, y), -hole(x, y)); }, kPlate});
    } else {
        layers.push_back({body, kPlate});
    }
    // The rim follows the uncut body, so it does not run round the hole; a caller that passes one
    // draws that edge itself.
    layers.push_back({outline(body, rim * 0.5f), kPlateRim});
}

}  // namespace

std::shared_ptr<hv::Texture> DashboardArt::gaugeFrame(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Converts grid units to pixels. At 512 by 100 both factors are 2, and the window spans x 116
    // to 490 and y 30 to 70.
    const float sx = w / 256, sy = h / 50;
    const float x0 = kWindowFrom * sx, x1 = kWindowTo * sx;
    const float y0 = kWindowLow * sy, y1 = kWindowHigh * sy;
    Sdf window = roundedBox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 3 * sy);
    std::vector<Layer> layers;
    plate(layers, w, h, window);
    // The pump: a body, its window, a hose and a nozzle.
    const float px = 26 * sx, py = h / 2;
    layers.push_back({roundedBox(px - 3 * sx, py - 1 * sy, 8 * sx, 13 * sy, 2 * sx), kIcon});
    // The pump's window is painted in the plate's colour over the light body, so it must come
    // after it.
    layers.push_back({roundedBox(px - 3 * sx, py + 6 * sy, 5 * sx, 3.5f * sy, 1 * sx), kPlate});
    // The hose leaves the body's right edge at px + 5 units, slopes out to px + 12, and the next
    // segment drops from that same point as the nozzle.
    layers.push_back(
        {segment(px + 5 * sx, py + 8 * sy, px + 12 * sx, py + 3 * sy, 1.6f * sx), kIcon});
    layers.push_back(
        {segment(px + 12 * sx, py + 3 * sy, px + 12 * sx, py - 9 * sy, 1.6f * sx), kIcon});
    layers.push_back({roundedBox(px - 3 * sx, py - 15 * sy, 11 * sx, 1.6f * sy, 0.8f * sx), kIcon});
    // The window: open, so the fill (and the empty tank under it) shows through its frame.
    layers.push_back({outline(window, 1.2f * sy), {1, 1, 1, 0.9f}});
    // Marks at a quarter, half and three quarters of the window, drawn inward from its top and
    // bottom edges. The half mark is 6 units long and the others 4, so it stands out.
    for (int q = 1; q < 4; ++q) {
        const float x = x0 + (x1 - x0) * static_cast<float>(q) / 4;
        const float len = q == 2 ? 6 * sy : 4 * sy;
        layers.push_back({segment(x, y1 - len, x, y1, 0.9f * sx), {1, 1, 1, 0.85f}});
        layers.push_back({segment(x, y0, x, y0 + len, 0.9f * sx), {1, 1, 1, 0.85f}});
    }
    return paintPixels(width, height, layers);
}

std::shared_ptr<hv::Texture> DashboardArt::gaugeFill(int width, int height) {
    auto tex = std::make_shared<hv::Texture>(width, height, hv::Color32{0, 0, 0, 0});
    const float h = static_cast<float>(height);
    // The same height fractions as the frame's window, so the bar lines up with the opening when
    // both pictures are shown at the same height. The horizontal limits are not used: the colours
    // run across the whole width.
    const float y0 = kWindowLow / 50 * h, y1 = kWindowHigh / 50 * h;
    const hv::Color low{0.9f, 0.18f, 0.12f, 1}, mid{1.f, 0.72f, 0.1f, 1}, high{0.2f, 0.8f, 0.3f, 1};
    for (int x = 0; x < width; ++x) {
        // Sampled at the pixel's centre, hence the half.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
        // Two blends joined at the middle: u = 0.25 is halfway from red to amber, u = 0.75 halfway
        // from amber to green, and both give amber at 0.5.
        const hv::Color c =
            u < 0.5f ? hv::Color::lerp(low, mid, u * 2) : hv::Color::lerp(mid, high, u * 2 - 1);
        for (int y = 0; y < height; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            // Leaves a pixel free at the top and bottom of the window. At a height of 50 the
            // window is 15 to 35 and rows 16 to 33 are filled; the rest stay transparent.
            if (py < y0 + 1 || py > y1 - 1) continue;
            // A light band along the top edge gives the bar some roundness.
            const float v = (py - y0) / (y1 - y0);
            const float shade = v > 0.7f ? 1.15f : (v < 0.25f ? 0.8f : 1.f);
            // The amber's red is already 1, so the 1.15 of the light band would push it out of
            // range without the cap.
            tex->setPixel(x, y,
                          {std::fmin(1.f, c.r * shade), std::fmin(1.f, c.g * shade),
                           std::fmin(1.f, c.b * shade), 1});
        }
    }
    // Clamping keeps filtering at one end from mixing in the colour of the other, where red would
    // meet green.
    tex->setWrapMode(hv::TextureWrapMode::Clamp);
    tex->setMipmaps(false);
    tex->apply();
    return tex;
}

std::shared_ptr<hv::Texture> DashboardArt::speedPlate(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sx = w / 256, sy = h / 50;
    std::vector<Layer> layers;
    plate(layers, w, h);
    // A dial: the upper arc with ticks, and the needle well over half way.
    const float cx = 34 * sx, cy = 19 * sy, r = 16 * sy;
    // The cut lies 2 units below the dial's centre, so the arc runs slightly past a half circle on
    // both sides.
    Sdf arc =
        intersect(ring(cx, cy, r, 1.6f * sy), [=](float, float y) { return cy - 2 * sy - y; });
    layers.push_back({arc, kIcon});
    for (int i = 0; i <= 4; ++i) {
        // Runs from 180 degrees at the left down to 0 at the right in steps of 45, the way a speed
        // dial reads.
        const float a = hv::mathf::PI * (1 - static_cast<float>(i) / 4);
        layers.push_back(
            {segment(cx + std::cos(a) * r * 0.65f, cy + std::sin(a) * r * 0.65f,
                     cx + std::cos(a) * r * 0.85f, cy + std::sin(a) * r * 0.85f, 1.f * sy),
             kIcon});
    }
    // 54 degrees from the right end, which puts the needle at 126 of 180 degrees, or 70 percent of
    // the sweep.
    const float needle = hv::mathf::PI * 0.3f;
    layers.push_back({segment(cx, cy, cx + std::cos(needle) * r * 0.8f,
                              cy + std::sin(needle) * r * 0.8f, 1.4f * sy),
                      kAccent});
    layers.push_back({circle(cx, cy, 2.6f * sy), kAccent});
    return paintPixels(width, height, layers);
}

std::shared_ptr<hv::Texture> DashboardArt::tripPlate(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sx = w / 256, sy = h / 50;
    std::vector<Layer> layers;
    plate(layers, w, h);
    // A road narrowing toward the horizon, with its centre dashes.
    const float cx = 34 * sx, bottom = 8 * sy, top = 40 * sy;
    // The half width shrinks from 15 units at the bottom to 3 at the top; the two edge lines below
    // repeat these corners and have to move with them.
    layers.push_back({polygon({{cx - 15 * sx, bottom},
                               {cx + 15 * sx, bottom},
                               {cx + 3 * sx, top},
                               {cx - 3 * sx, top}}),
                      {0.55f, 0.6f, 0.68f, 1}});
    layers.push_back({segment(cx - 15 * sx, bottom, cx - 3 * sx, top, 1.2f * sx), kIcon});
    layers.push_back({segment(cx + 15 * sx, bottom, cx + 3 * sx, top, 1.2f * sx), kIcon});
    for (int i = 0; i < 3; ++i) {
        // The dashes cover 0.08 to 0.23, 0.38 to 0.53 and 0.68 to 0.83 of the road's height. Their
        // length stays equal while their thickness falls from 1.6 to 0.8 units, which suggests
        // distance.
        const float t0 = 0.08f + 0.3f * static_cast<float>(i), t1 = t0 + 0.15f;
        layers.push_back(
            {segment(cx, bottom + (top - bottom) * t0, cx, bottom + (top - bottom) * t1,
                     (1.6f - 0.4f * static_cast<float>(i)) * sx),
             kAccent});
    }
    return paintPixels(width, height, layers);
}

std::shared_ptr<hv::Texture> DashboardArt::mapCar(int size) {
    const float s = static_cast<float>(size);
    // An arrow with its nose at the top of the picture; the third point, at 0.3 of the height,
    // lifts the middle of the tail into a notch.
    std::vector<hv::Vector2> chevron = {
        {0.5f * s, 0.95f * s}, {0.84f * s, 0.1f * s}, {0.5f * s, 0.3f * s}, {0.16f * s, 0.1f * s}};
    Sdf body = polygon(chevron);
    // A grown dark copy goes first and shows as an edge around the white body. The stripe is
    // intersected with the body so that it ends at the notch and the nose.
    std::vector<Layer> layers = {
        {grow(body, 0.06f * s), {0.04f, 0.05f, 0.1f, 0.9f}},
        {body, {1, 1, 1, 1}},
        // The police stripe down the middle, and a light at the nose.
        {intersect(body, roundedBox(0.5f * s, 0.55f * s, 0.08f * s, 0.4f * s, 0.02f * s)),
         {0.12f, 0.35f, 0.95f, 1}},
        {circle(0.5f * s, 0.78f * s, 0.05f * s), {0.95f, 0.15f, 0.12f, 1}},
    };
    return paintPixels(size, size, layers);
}

std::shared_ptr<hv::Texture> DashboardArt::mapMarker(int size) {
    // A rounded amber tile, as wide as the picture, so it frames the mission's number the map
    // writes over it.
    const float s = static_cast<float>(size), c = s / 2;
    Sdf tile = roundedBox(c, c, 0.47f * s, 0.47f * s, 0.16f * s);
    // Each step in shrinks the same tile, as a negative grow moves its edge inward. At size 100
    // the half widths are 47 for the dark edge, 41 for the amber and 34 for the pale line.
    std::vector<Layer> layers = {
        {tile, {0.2f, 0.1f, 0.02f, 0.95f}},
        {grow(tile, -0.06f * s), {1.f, 0.66f, 0.1f, 1}},
        {outline(grow(tile, -0.13f * s), 0.025f * s), {1.f, 0.9f, 0.6f, 1}},
    };
    return paintPixels(size, size, layers);
}

void registerDashboardAssets(hv::Engine& engine) {
    hv::Resources& res = engine.resources();
    // The list shares one AnyThread flag, so a painter added here has to work like these, from its
    // size and constants alone.
    res.registerMissing(
        {
            {dashart::kGaugeFrame, [] { return DashboardArt::gaugeFrame(); }},
            {dashart::kGaugeFill, [] { return DashboardArt::gaugeFill(); }},
            {dashart::kSpeedPlate, [] { return DashboardArt::speedPlate(); }},
            {dashart::kTripPlate, [] { return DashboardArt::tripPlate(); }},
            {dashart::kMapCar, [] { return DashboardArt::mapCar(); }},
            {dashart::kMapMarker, [] { return DashboardArt::mapMarker(); }},
        },
        hv::AssetMaking::AnyThread);  // painted from shapes alone
}

}  // namespace content
