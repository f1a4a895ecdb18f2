/*
 * Stores a surface's main settings in fixed fields and further named values in a list searched by
 * name. The string overloads send the colour "_Color" and the texture "_MainTex" to the main
 * fields, so values set that way get no list entry. Setters raise version_ even when the value is
 * unchanged, so a reader holding an older number knows to look again.
 */
#include "engine/render/Material.h"

namespace hv {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

void Material::setColor(Color c) {
    color_ = c;
    ++version_;
}

void Material::setMainTexture(std::shared_ptr<Texture> t) {
    mainTexture_ = std::move(t);
    ++version_;
}

void Material::setMainTextureScale(Vector2 s) {
    mainScale_ = s;
    ++version_;
}

void Material::setMainTextureOffset(Vector2 o) {
    mainOffset_ = o;
    ++version_;
}

void Material::setRenderMode(RenderMode m) {
    mode_ = m;
    ++version_;
}

void Material::setAlphaCutoff(float a) {
    cutoff_ = a;
    ++version_;
}

void Material::setUnlit(bool u) {
    unlit_ = u;
    ++version_;
}

void Material::setDoubleSided(bool d) {
    doubleSided_ = d;
    ++version_;
}

void Material::setWorldUv(bool w) {
    worldUv_ = w;
    ++version_;
}

void Material::setRenderQueue(int q) {
    queue_ = q;
    ++version_;
}

Material::Property* Material::findProp(std::string_view n) {
    for (Property& p : props_)
        if (p.name == n) return &p;
    return nullptr;
}

const Material::Property* Material::findProp(std::string_view n) const {
    for (const Property& p : props_)
        if (p.name == n) return &p;
    return nullptr;
}

// Finds or appends the entry for n, copying the name into it. The reference points into props_, so
// a later append may move the entry: finish with it before the next prop() call.
Material::Property& Material::prop(std::string_view n) {
    if (Property* p = findProp(n)) return *p;
    props_.push_back({});
    props_.back().name = std::string(n);
    return props_.back();
}

void Material::setColor(std::string_view n, Color c) {
    if (n == kColor) return setColor(c);
    Property& p = prop(n);
    p.color = c;
    p.hasColor = true;
    ++version_;
}

Color Material::getColor(std::string_view n) const {
    if (n == kColor) return color_;
    const Property* p = findProp(n);
    return p && p->hasColor ? p->color : Color::white();
}

// An entry made by setFloat() or setTexture() alone does not count as a colour; the main colour
// always exists.
bool Material::hasColor(std::string_view n) const {
    if (n == kColor) return true;
    const Property* p = findProp(n);
    return p && p->hasColor;
}

void Material::setFloat(std::string_view n, float v) {
    Property& p = prop(n);
    p.value = v;
    p.hasFloat = true;
    ++version_;
}

float Material::getFloat(std::string_view n) const {
    const Property* p = findProp(n);
    return p && p->hasFloat ? p->value : 0.f;
}

void Material::setTexture(std::string_view n, std::shared_ptr<Texture> t) {
    if (n == kMainTex) return setMainTexture(std::move(t));
    Property& p = prop(n);
    p.texture = std::move(t);
    p.hasTexture = true;
    ++version_;
}

// Needs no hasTexture check: an entry without a texture holds a null pointer, the same answer as
// for an unknown name.
std::shared_ptr<Texture> Material::getTexture(std::string_view n) const {
    if (n == kMainTex) return mainTexture_;
    const Property* p = findProp(n);
    return p ? p->texture : nullptr;
}

void Material::setTextureOffset(std::string_view n, Vector2 offset) {
    if (n == kMainTex) return setMainTextureOffset(offset);
    Property& p = prop(n);
    p.offset = offset;
    // Set although p.texture may still be null: an offset can be stored without a texture, so
    // hasTexture does not promise one.
    p.hasTexture = true;
    ++version_;
}

Vector2 Material::getTextureOffset(std::string_view n) const {
    if (n == kMainTex) return mainOffset_;
    const Property* p = findProp(n);
    return p ? p->offset : Vector2{};
}

void Material::setTextureScale(std::string_view n, Vector2 scale) {
    if (n == kMainTex) return setMainTextureScale(scale);
    Property& p = prop(n);
    p.scale = scale;
    p.hasTexture = true;
    ++version_;
}

Vector2 Material::getTextureScale(std::string_view n) const {
    if (n == kMainTex) return mainScale_;
    const Property* p = findProp(n);
    return p ? p->scale : Vector2::one();
}

// Named properties are copied, textures stay shared. The version restarts at 1, so the numbers of
// a material and its clone cannot be compared with each other. Cloning "Sea (Instance)" appends
// the suffix a second time.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    m->version_ = 1;
    return m;
}

}  // namespace hv
