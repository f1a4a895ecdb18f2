#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace hv {

/// How a material's colour reaches the frame.
enum class RenderMode {
    Opaque,       ///< depth-written, drawn first
    Cutout,       ///< opaque where texture alpha >= alphaCutoff, discarded elsewhere
    Transparent,  ///< alpha blend (src alpha, 1 - src alpha), drawn back to front, no depth write
    Additive,     ///< src alpha, one; no depth write (glows, flares, particles)
};

/// Surface description shared by renderers: colour × main texture (scaled, then offset), lit by
/// the scene's ambient light and directional lights unless unlit. Further named properties
/// (colours, floats, texture offsets and scales) serve special surfaces such as water; the
/// names "_Color" and "_MainTex" refer to the main colour and texture. Water: a texture
/// "_DistortTex" (with its own scale and offset) wobbles the main texture by the float
/// "_DistortStrength" (texture units), and the offset of "_RefractionLayer" scrolls it further.
///
/// version() grows on every change.
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    /// Free-form hint for the renderer ("Diffuse", "Water", ...); the built-in renderer draws
    /// every shader name the same way apart from the named properties it knows.
    std::string shader = "Diffuse";

    /// Main colour, multiplied with the main texture.
    const Color& color() const { return color_; }
    void setColor(Color c);
    /// Main texture (nullptr: plain colour); shared, not owned.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t);
    /// Texture coordinate = uv × scale + offset.
    Vector2 mainTextureScale() const { return mainScale_; }
    void setMainTextureScale(Vector2 s);
    Vector2 mainTextureOffset() const { return mainOffset_; }
    void setMainTextureOffset(Vector2 o);

    /// Blending and draw order class.
    RenderMode renderMode() const { return mode_; }
    void setRenderMode(RenderMode m);
    /// Alpha threshold of RenderMode::Cutout.
    float alphaCutoff() const { return cutoff_; }
    void setAlphaCutoff(float a);
    /// Ignores lights and fog colour shading: the colour is drawn as it is.
    bool unlit() const { return unlit_; }
    void setUnlit(bool u);
    /// Draws both sides of each triangle.
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool d);
    /// Lays the main texture over the world's x and z (times mainTextureScale, plus its offset)
    /// instead of the mesh's own texture coordinates: a ground textured this way needs to keep
    /// no coordinates per vertex.
    bool worldUv() const { return worldUv_; }
    void setWorldUv(bool w);
    /// Draw order hint among transparent materials (higher draws later).
    int renderQueue() const { return queue_; }
    void setRenderQueue(int q);

    /// Named colour ("_Color" is the main colour). Unknown names read as white.
    void setColor(std::string_view name, Color c);
    Color getColor(std::string_view name) const;
    bool hasColor(std::string_view name) const;
    /// Named float. Unknown names read as 0.
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    /// Named texture ("_MainTex" is the main texture). Unknown names read as nullptr.
    void setTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    /// Named texture offset ("_MainTex" is the main one). Unknown names read as (0, 0).
    void setTextureOffset(std::string_view name, Vector2 offset);
    Vector2 getTextureOffset(std::string_view name) const;
    /// Named texture scale ("_MainTex" is the main one). Unknown names read as (1, 1).
    void setTextureScale(std::string_view name, Vector2 scale);
    Vector2 getTextureScale(std::string_view name) const;

    /// A named property; `texture`, `offset` and `scale` are used by texture entries.
    struct Property {
        std::string name;
        Color color = Color::white();
        float value = 0;
        std::shared_ptr<Texture> texture;
        Vector2 offset;
        Vector2 scale = Vector2::one();
        bool hasColor = false;
        bool hasFloat = false;
        bool hasTexture = false;
    };
    /// Every named property set so far, in the order first set.
    const std::vector<Property>& properties() const { return props_; }

    /// An independent copy (shares textures), for per-renderer changes.
    std::shared_ptr<Material> clone() const;
    /// Grows on every change.
    uint64_t version() const { return version_; }

private:
    Property* findProp(std::string_view name);
    const Property* findProp(std::string_view name) const;
    Property& prop(std::string_view name);

    Color color_ = Color::white();
    std::shared_ptr<Texture> mainTexture_;
    Vector2 mainScale_ = Vector2::one();
    Vector2 mainOffset_;
    RenderMode mode_ = RenderMode::Opaque;
    float cutoff_ = 0.5f;
    bool unlit_ = false;
    bool doubleSided_ = false;
    bool worldUv_ = false;
    int queue_ = 0;
    std::vector<Property> props_;
    uint64_t version_ = 1;
};

}  // namespace hv
