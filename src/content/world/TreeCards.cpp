#include "content/world/TreeCards.h"

#include "content/art/FlatImage.h"

namespace content::world {

TreeCards TreeCards::make(const art::ModelLibrary& lib) {
    TreeCards t;
    const art::FlatImage p = art::FlatImage::of(lib.get(art::Model::Pine), kPictureSize);
    const art::FlatImage b = art::FlatImage::of(lib.get(art::Model::BroadTree), kPictureSize);
    t.image =
        std::make_shared<hv::Texture>(2 * kPictureSize, kPictureSize, hv::Color32{0, 0, 0, 0});
    t.image->name = "TreeCards";
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            t.image->setPixel(x, y, p.texture->getPixel(x, y));
            t.image->setPixel(x + kPictureSize, y, b.texture->getPixel(x, y));
        }
    t.image->setWrapMode(hv::TextureWrapMode::Clamp);
    t.image->apply();
    // Half a pixel in from each picture's edge, so that the neighbour never bleeds in.
    const float half = 0.5f / (2 * kPictureSize);
    t.pine = {p.centreX, p.centreY, p.halfSize, half, 0.5f - half};
    t.broad = {b.centreX, b.centreY, b.halfSize, 0.5f + half, 1 - half};
    return t;
}

void TreeCards::add(hv::MeshBuilder& into, art::Model model, const hv::Matrix4& placement) const {
    const Card& c = model == art::Model::Pine ? pine : broad;
    into.setTransform(placement).setColor(hv::Color::white());
    const float x0 = c.centreX - c.halfSize, x1 = c.centreX + c.halfSize;
    const float y0 = c.centreY - c.halfSize, y1 = c.centreY + c.halfSize;
    // Lit as a canopy lit from above, whichever way the card faces the sun.
    const hv::Vector3 up = hv::Vector3::up();
    auto card = [&](hv::Vector3 a, hv::Vector3 b, hv::Vector3 cc, hv::Vector3 d) {
        const uint32_t i0 = into.addVertex(a, up, {c.u0, 0});
        const uint32_t i1 = into.addVertex(b, up, {c.u0, 1});
        const uint32_t i2 = into.addVertex(cc, up, {c.u1, 1});
        const uint32_t i3 = into.addVertex(d, up, {c.u1, 0});
        into.addTriangle(i0, i1, i2);
        into.addTriangle(i0, i2, i3);
        // And its back, wound the other way: a two-sided surface would light its back side
        // as facing down, dark.
        into.addTriangle(i0, i2, i1);
        into.addTriangle(i0, i3, i2);
    };
    // Across the view the picture was taken from, and the same turned a quarter about the trunk.
    card({x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0});
    card({0, y0, x1}, {0, y1, x1}, {0, y1, x0}, {0, y0, x0});
    into.setTransform(hv::Matrix4::identity());
}

}  // namespace content::world
