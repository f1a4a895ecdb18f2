/*
 * Paints small textures pixel by pixel from formulas, so no image files are needed. Each painter
 * creates and names its texture, fills it in one pass over the pixels and calls apply() once after
 * the last of them. The round images take their falloff from radial(), while the grain hashes each
 * pixel's index with a seed. No state is kept between calls, so equal arguments give equal pixels.
 */
#include "content/art/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace content::art {

namespace {
/// Distance of pixel (x, y) from the image centre, as a fraction of the half-size.
float radial(int x, int y, int size) {
    // Pixel centres are measured, so size 64 gives c = 31.5 and a divisor of 32: the outermost
    // column lies at 31.5 / 32 = 0.984 and a corner at about 1.39. The added half also keeps the
    // divisor above zero for size 1.
    const float c = (static_cast<float>(size) - 1) * 0.5f;
    const float dx = (static_cast<float>(x) - c) / (c + 0.5f);
    const float dy = (static_cast<float>(y) - c) / (c + 0.5f);
    return std::sqrt(dx * dx + dy * dy);
}

std::shared_ptr<hv::Texture> make(int size) {
    // Starting fully transparent lets a painter skip the pixels outside its shape, as
    // lampTexture() does.
    auto t = std::make_shared<hv::Texture>(size, size, hv::Color32{0, 0, 0, 0});
    t->setWrapMode(hv::TextureWrapMode::Clamp);
    return t;
}

// Each step can be undone, so different inputs never collide; the multiplications wrap, which is
// well defined for unsigned values.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
}  // namespace

std::shared_ptr<hv::Texture> blobShadowTexture(int size) {
    auto t = make(size);
    t->name = "BlobShadow";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = radial(x, y, size);
            const float a = hv::mathf::clamp01(1 - r);
            // Smoothstep: the slope is zero at the centre and at the rim, so no edge shows.
            // Halfway out alpha is 0.5, at r = 0.75 about 0.16.
            t->setPixel(x, y, {0, 0, 0, a * a * (3 - 2 * a)});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> rippleTexture(int size) {
    auto t = make(size);
    t->name = "Ripple";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = radial(x, y, size);
            // The cosine peaks at r = 0, 0.35 and 0.70, giving a bright middle and two rings,
            // whose alphas fall to about 0.52 and 0.24.
            const float ring = 0.5f + 0.5f * std::cos(r * 18.0f);
            const float a = r < 1 ? ring * (1 - r) * 0.8f : 0;
            t->setPixel(x, y, {0.9f, 0.95f, 1, a});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> lampTexture(bool lit, int size) {
    auto t = make(size);
    t->name = lit ? "LampLit" : "LampDark";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = radial(x, y, size);
            if (r > 1) continue;
            const float v = lit ? 1.0f - 0.25f * r * r : 0.16f + 0.05f * (1 - r);
            t->setPixel(x, y, {v, v, v, 1});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> pedestrianTexture(bool walking, int size) {
    auto t = make(size);
    t->name = walking ? "PedestrianWalk" : "PedestrianStop";
    const hv::Color figure =
        walking ? hv::Color{0.2f, 0.95f, 0.35f, 1} : hv::Color{1, 0.2f, 0.15f, 1};
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / s,
                        v = (static_cast<float>(y) + 0.5f) / s;
            bool on = false;
            // Head, body and legs (apart when walking).
            const float hx = u - 0.5f, hy = v - 0.8f;
            // Larger v is higher on the figure, so row 0 is below the feet. The head's radius is
            // about 0.077, which leaves a small gap above the body's top at 0.7.
            on |= hx * hx + hy * hy < 0.006f;
            on |= std::fabs(u - 0.5f) < 0.07f && v > 0.38f && v < 0.7f;
            const float spread = walking ? 0.18f : 0.05f;
            for (float side : {-1.0f, 1.0f}) {
                // Both legs meet at the hip, v = 0.4, and reach their full spread at v = 0.1: 0.18
                // to each side when walking, 0.05 when standing.
                const float lx = 0.5f + side * spread * (0.4f - v) / 0.3f;
                on |= v > 0.1f && v <= 0.4f && std::fabs(u - lx) < 0.05f;
                const float ax = 0.5f + side * (walking ? 0.17f : 0.1f) * (0.68f - v) / 0.25f;
                on |= v > 0.43f && v < 0.68f && std::fabs(u - ax) < 0.035f;
            }
            t->setPixel(x, y, on ? figure : hv::Color{0.08f, 0.08f, 0.08f, 1});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> grainTexture(int size, float contrast, uint32_t seed) {
    auto t = std::make_shared<hv::Texture>(size, size);
    t->name = "Grain";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The seed is scattered over all the bits before the XOR, so neighbouring seeds do not
            // merely swap neighbouring pixels.
            const uint32_t h = mix(static_cast<uint32_t>(y * size + x) ^ (seed * 0x9e3779b9u));
            const float n = static_cast<float>(h & 0xffu) / 255.0f - 0.5f;
            // Levels span 0.85 plus or minus half the contrast, so a contrast of 0.3 just reaches
            // 1.
            const float v = 0.85f + n * contrast;
            t->setPixel(x, y, {v, v, v, 1});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> glowTexture(int size) {
    auto t = make(size);
    t->name = "Glow";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float a = hv::mathf::clamp01(1 - radial(x, y, size));
            t->setPixel(x, y, {1, 1, 1, a * a});
        }
    t->apply();
    return t;
}

std::shared_ptr<hv::Texture> moonTexture(int size) {
    auto t = make(size);
    t->name = "Moon";
    // Seas: a few darker patches on the disc (centre x, y in -1..1, radius).
    const float seas[][3] = {{-0.25f, 0.2f, 0.28f}, {0.2f, 0.3f, 0.2f}, {0.1f, -0.3f, 0.25f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r = radial(x, y, size) * 1.6f;  // the disc fills 1 / 1.6 of the image
            const float c = (static_cast<float>(size) - 1) * 0.5f;
            const float u = (static_cast<float>(x) - c) / (c + 0.5f) * 1.6f;
            const float v = (static_cast<float>(y) - c) / (c + 0.5f) * 1.6f;
            if (r <= 1) {
                float shade = 1 - 0.12f * r * r;
                // The first two seas overlap in a sliver, where the shade drops twice, by 0.28.
                for (const auto& s : seas)
                    if (std::hypot(u - s[0], v - s[1]) < s[2]) shade -= 0.14f;
                t->setPixel(x, y, {shade, shade, shade * 1.02f, hv::mathf::clamp01((1 - r) * 12)});
            } else {
                // Falls to 0 at r = 1.6, the circle touching the image's sides, so the halo is
                // never cut off by the border.
                const float halo = hv::mathf::clamp01(1 - (r - 1) / 0.6f);
                t->setPixel(x, y, {1, 1, 1, 0.25f * halo * halo});
            }
        }
    t->apply();
    return t;
}

}  // namespace content::art
