/*
 * Turns stacks of coloured distance shapes into square textures at run time. Each public function
 * lists its layers back to front in unit coordinates, and paint() evaluates that list per pixel
 * through sample(), so a later layer covers an earlier one and reordering a list changes the
 * picture. Blending and averaging work on premultiplied colour, and the division by alpha comes
 * last. Nothing is cached here: each call paints and returns a new texture.
 */
#include "content/ui/UiArt.h"

#include "content/art/Sdf.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// Shapes are in unit coordinates (0..1, y up); see art/Sdf.h.
using namespace sdf;

/// The layers painted back to front at one point: premultiplied colour.
hv::Color sample(const std::vector<Layer>& layers, float x, float y) {
    hv::Color c{0, 0, 0, 0};
    for (const Layer& l : layers) {
        // A shape returns a signed distance, positive outside, so a point exactly on the outline
        // counts as covered.
        if (l.shape(x, y) > 0) continue;
        // White at 0.95 over black at 0.45, as in the pause icon's ring, gives a colour of 0.95
        // and an alpha of 0.95 + 0.45 × 0.05 = 0.9725.
        float la = l.color.a;
        c = {l.color.r * la + c.r * (1 - la), l.color.g * la + c.g * (1 - la),
             l.color.b * la + c.b * (1 - la), la + c.a * (1 - la)};
    }
    return c;
}

/// Paints the layers back to front. Pixels near an edge of some layer get 4 × 4 samples for
/// smooth edges; the others (most of them) one.
std::shared_ptr<hv::Texture> paint(int size, const std::vector<Layer>& layers, const char* name) {
    constexpr int kSamples = 4;
    auto tex = std::make_shared<hv::Texture>(size, size, hv::Color32{0, 0, 0, 0});
    tex->name = name;
    std::vector<hv::Color> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float inv = 1.f / static_cast<float>(size);
    const float nearEdge = inv;  // more than half the pixel's diagonal
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float cx = (static_cast<float>(px) + 0.5f) * inv;
            float cy = (static_cast<float>(py) + 0.5f) * inv;
            bool edge = false;
            // An outline hidden under later layers also counts, which costs extra samples but does
            // no harm. The test compares real distances with a pixel's width, so a shape function
            // that overstated its distance would get jagged edges.
            for (const Layer& l : layers)
                if (std::abs(l.shape(cx, cy)) < nearEdge) {
                    edge = true;
                    break;
                }
            hv::Color sum{0, 0, 0, 0};
            // The divisor for the average below: 1 for a flat pixel, 16 for an edge pixel.
            float n = 1;
            if (!edge) {
                sum = sample(layers, cx, cy);
            } else {
                n = kSamples * kSamples;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, evenly spread
                        // about its centre.
                        float x =
                            (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) *
                            inv;
                        float y =
                            (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) *
                            inv;
                        hv::Color c = sample(layers, x, y);
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                    }
            }
            float a = sum.a / n;
            hv::Color c{0, 0, 0, 0};
            // Back to straight colour. If 4 of 16 samples hit an opaque red of 1, the sum is 4,
            // alpha is 0.25 and red is 4 / 16 / 0.25 = 1, so edges fade without darkening. A pixel
            // with no coverage stays transparent black and avoids a division by zero.
            if (a > 0) c = {sum.r / n / a, sum.g / n / a, sum.b / n / a, a};
            // Row 0 holds the smallest y, so the bottom of the shape is stored first.
            pixels[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] =
                c;
        }
    tex->setPixels(pixels);
    // With repeat wrapping, filtering at a border would blend in pixels from the opposite side.
    tex->setWrapMode(hv::TextureWrapMode::Clamp);
    tex->setMipmaps(false);
    tex->apply();
    return tex;
}

}  // namespace

std::shared_ptr<hv::Texture> UiArt::arrow(int size) {
    Sdf shape = polygon({{0.5f, 0.94f},
                         {0.88f, 0.52f},
                         {0.64f, 0.52f},
                         {0.64f, 0.08f},
                         {0.36f, 0.08f},
                         {0.36f, 0.52f},
                         {0.12f, 0.52f}});
    // The grown outline is painted first, so only its margin around the yellow body stays visible.
    // The pale triangle covers just the right half of the head, as a highlight.
    return paint(
        size,
        {{grow(shape, 0.045f), {0.08f, 0.06f, 0.02f, 0.9f}},
         {shape, {1.f, 0.84f, 0.12f, 1}},
         {grow(polygon({{0.5f, 0.86f}, {0.74f, 0.6f}, {0.5f, 0.6f}}), 0.f), {1.f, 0.95f, 0.6f, 1}}},
        "img/fleche");
}

std::shared_ptr<hv::Texture> UiArt::star(bool lit, int size) {
    Sdf shape = polygon(starPoints(5, 0.44f, 0.18f, 0.5f, 0.48f));
    // The unlit colours are slightly see-through, but where the body overlaps the rim the alpha
    // adds up to 0.9 + 0.9 × 0.1 = 0.99.
    hv::Color rim = lit ? hv::Color{0.6f, 0.32f, 0.02f, 1} : hv::Color{0.12f, 0.13f, 0.16f, 0.9f};
    hv::Color body = lit ? hv::Color{1.f, 0.8f, 0.12f, 1} : hv::Color{0.36f, 0.38f, 0.44f, 0.9f};
    hv::Color shine = lit ? hv::Color{1.f, 0.95f, 0.6f, 1} : hv::Color{0.46f, 0.48f, 0.54f, 0.9f};
    return paint(size,
                 {{grow(shape, 0.04f), rim},
                  {shape, body},
                  {polygon(starPoints(5, 0.22f, 0.09f, 0.5f, 0.52f)), shine}},
                 lit ? "ui/star_on" : "ui/star_off");
}

std::shared_ptr<hv::Texture> UiArt::pauseIcon(int size) {
    // The bars mirror each other about x = 0.5, spanning 0.33 to 0.45 and 0.55 to 0.67; move both
    // together to keep the icon centred.
    return paint(size,
                 {{circle(0.5f, 0.5f, 0.46f), {0, 0, 0, 0.45f}},
                  {ring(0.5f, 0.5f, 0.43f, 0.035f), {1, 1, 1, 0.95f}},
                  {roundedBox(0.39f, 0.5f, 0.06f, 0.2f, 0.02f), {1, 1, 1, 1}},
                  {roundedBox(0.61f, 0.5f, 0.06f, 0.2f, 0.02f), {1, 1, 1, 1}}},
                 "ui/pause");
}

std::shared_ptr<hv::Texture> UiArt::controlIcon(Control kind, bool selected, int size) {
    hv::Color back = selected ? hv::Color{0.16f, 0.45f, 0.9f, 1} : hv::Color{0.2f, 0.22f, 0.27f, 1};
    hv::Color rim = selected ? hv::Color{0.75f, 0.88f, 1.f, 1} : hv::Color{0.36f, 0.38f, 0.44f, 1};
    hv::Color ink = selected ? hv::Color{1, 1, 1, 1} : hv::Color{0.62f, 0.64f, 0.7f, 1};
    // Both boxes share a centre, so the 0.04 difference in half size leaves an even border. The
    // symbol's layers must come after them.
    std::vector<Layer> layers{{roundedBox(0.5f, 0.5f, 0.48f, 0.48f, 0.12f), rim},
                              {roundedBox(0.5f, 0.5f, 0.44f, 0.44f, 0.1f), back}};
    // Every control kind replaces this name below; it would remain only for a value outside the
    // enum.
    const char* name = "ui/ctrl";
    switch (kind) {
        case Control::Wheel: {
            Sdf wheel = ring(0.5f, 0.5f, 0.28f, 0.045f);
            wheel = unite(wheel, circle(0.5f, 0.5f, 0.07f));
            // The sine is subtracted and y points up, so 90 degrees gives the spoke straight down,
            // ending at (0.5, 0.22), and the other two rise to the left and right.
            for (float deg : {90.f, 210.f, 330.f}) {
                float a = deg * hv::mathf::PI / 180;
                wheel = unite(wheel, segment(0.5f, 0.5f, 0.5f + 0.28f * std::cos(a),
                                             0.5f - 0.28f * std::sin(a), 0.03f));
            }
            layers.push_back({wheel, ink});
            name = selected ? "ui/ctrl_wheel1" : "ui/ctrl_wheel2";
            break;
        }
        case Control::Buttons:
            layers.push_back({polygon({{0.16f, 0.5f}, {0.42f, 0.7f}, {0.42f, 0.3f}}), ink});
            layers.push_back({polygon({{0.84f, 0.5f}, {0.58f, 0.3f}, {0.58f, 0.7f}}), ink});
            name = selected ? "ui/ctrl_button1" : "ui/ctrl_button2";
            break;
        case Control::Gyro: {
            // Two arcs around a tilted phone: tilt to steer.
            float tilt = -0.35f;
            // The order matters here: a full ring is drawn, then a band in the background colour
            // wipes out its middle and leaves an arc above and below. The band's half width of
            // 0.42 clears the ring's outer edge at 0.405 yet stays within the background's 0.44.
            // The phone comes last so the band can't erase it.
            layers.push_back({ring(0.5f, 0.5f, 0.38f, 0.025f), ink});
            layers.push_back({roundedBox(0.5f, 0.5f, 0.42f, 0.16f, 0.f), back});
            layers.push_back({roundedBox(0.5f, 0.5f, 0.14f, 0.25f, 0.05f, tilt), ink});
            layers.push_back({roundedBox(0.5f, 0.5f, 0.1f, 0.19f, 0.02f, tilt), back});
            name = selected ? "ui/ctrl_gyro1" : "ui/ctrl_gyro2";
            break;
        }
    }
    return paint(size, layers, name);
}

std::shared_ptr<hv::Texture> UiArt::promoCard(int size) {
    // The disc painted over this badge repeats the panel's colour, so it looks like a hole; change
    // the two together.
    Sdf badge = polygon(starPoints(6, 0.3f, 0.2f, 0.5f, 0.44f));
    return paint(size,
                 {{roundedBox(0.5f, 0.5f, 0.48f, 0.48f, 0.08f), {0.85f, 0.88f, 0.95f, 1}},
                  {roundedBox(0.5f, 0.5f, 0.45f, 0.45f, 0.06f), {0.05f, 0.12f, 0.32f, 1}},
                  {roundedBox(0.31f, 0.86f, 0.17f, 0.045f, 0.03f), {0.9f, 0.12f, 0.12f, 1}},
                  {roundedBox(0.69f, 0.86f, 0.17f, 0.045f, 0.03f), {0.15f, 0.45f, 1.f, 1}},
                  {grow(badge, 0.03f), {0.55f, 0.36f, 0.05f, 1}},
                  {badge, {0.98f, 0.78f, 0.2f, 1}},
                  {circle(0.5f, 0.44f, 0.11f), {0.05f, 0.12f, 0.32f, 1}},
                  {polygon(starPoints(5, 0.08f, 0.035f, 0.5f, 0.44f)), {0.98f, 0.78f, 0.2f, 1}},
                  {roundedBox(0.5f, 0.14f, 0.3f, 0.035f, 0.02f), {0.85f, 0.88f, 0.95f, 1}}},
                 "ui/promo");
}

}  // namespace content
