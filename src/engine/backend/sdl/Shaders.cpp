/*
 * Supplies the GLSL text for meshes, the depth-only shadow pass, the sky gradient and textured
 * sprites, each as a vertex and fragment pair. The mesh pair serves many programs: the
 * preprocessor picks its inputs and lighting terms, so both stages have to be built with the same
 * switches or a fragment input would lack its vertex output. Uniforms and attribute locations are
 * a contract with the C++ side, which has to change along with them.
 */
#include "engine/backend/sdl/Shaders.h"

namespace hv::shaders {

// The mesh shader is built once per combination of the switches in MeshPrograms.h (LIT,
// NORMALS, SHADOWS, SOFT_SHADOWS, FOG, LOCAL_LIGHTS, CUTOUT, DISTORT, TEXTURED, WORLD_UV), each
// defined ahead of these sources, which therefore start without their #version line.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
#ifdef NORMALS
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef DISTORT
out vec2 vRawUv;
#endif
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef NORMALS
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef TEXTURED
#ifdef WORLD_UV
    vUv = world.xz * uUvScaleOffset.xy + uUvScaleOffset.zw;
#else
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
#endif
#endif
#ifdef DISTORT
    vRawUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Colour is built in a fixed order: texture and tints, cutout, lighting, emission, fog. Emission
// therefore shows in darkness yet still fades into fog, while light and fog leave alpha alone. FOG
// must be defined as a number because its value is compared; the other switches count as on even
// when defined as 0. A local light of range 10 at distance 5 gives k = 0.5 and attenuation 0.25.
// The edge > -1.5 test can separate spots from point lights because no cosine goes below -1.
// Linear fog from 10 to 50 keeps 0.75 of the colour at distance 20.
const char* const kMeshFragment = R"(
in vec3 vWorld;
#ifdef NORMALS
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
#ifdef DISTORT
in vec2 vRawUv;
#endif
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uDistort;       // water: a noise layer that wobbles the main texture
uniform vec4 uDistortUv;          // its scale (xy) and offset (zw)
uniform float uDistortStrength;
uniform vec2 uLayerOffset;        // water: the refraction layer's scroll, added to the main one
uniform vec4 uColor;
uniform vec3 uSunDirection;   // the way the light travels, unit length
uniform vec3 uSunColor;       // colour times intensity; zero without a sun
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end distance
uniform float uFogDensity;
uniform float uCutoff;        // alpha below this is discarded
uniform vec3 uEmission;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowDistance;
uniform float uShadowSpread;        // soft edges: the taps' distance from the centre in 0..1 units
uniform int uLightCount;            // point and spot lights near the camera
uniform vec4 uLightPosition[8];     // xyz, range
uniform vec4 uLightColor[8];        // colour times intensity; w: cosine of the cone's edge, -2 for a point light
uniform vec4 uLightDirection[8];    // xyz the way a spot shines, w: cosine of the cone's full core
out vec4 fragColor;
#ifdef LOCAL_LIGHTS
// Point and spot lights: a smooth falloff to zero at the range, a soft cone edge.
vec3 localLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        float range = uLightPosition[i].w;
        if (d >= range) continue;
        vec3 l = toLight / max(d, 1e-4);
        float k = 1.0 - d / range;
        float att = k * k;
        float edge = uLightColor[i].w;
        if (edge > -1.5) {
            float c = dot(-l, uLightDirection[i].xyz);
            att *= smoothstep(edge, uLightDirection[i].w, c);
        }
#ifdef NORMALS
        float facing = max(dot(n, l), 0.0);
#else
        float facing = 1.0;
#endif
        sum += uLightColor[i].rgb * att * facing;
    }
    return sum;
}
#endif
#ifdef SHADOWS
// 1 where the sun reaches the point, 0 in full shadow.
float sunlight() {
    float d = length(vWorld - uCameraPosition);
    if (d > uShadowDistance) return 1.0;
    vec4 s = uShadowMatrix * vec4(vWorld, 1.0);
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Each tap is a hardware-filtered compare (four texels, bilinear).
#ifdef SOFT_SHADOWS
    // Four taps on a rotated grid widen the edge into a penumbra and hide the texel steps of a
    // far-reaching picture.
    vec2 a = vec2(1.0, 0.33) * uShadowSpread, b = vec2(-0.33, 1.0) * uShadowSpread;
    float lit = 0.25 * (texture(uShadowMap, vec3(s.xy + a, s.z)) + texture(uShadowMap, vec3(s.xy - a, s.z))
                      + texture(uShadowMap, vec3(s.xy + b, s.z)) + texture(uShadowMap, vec3(s.xy - b, s.z)));
#else
    float lit = texture(uShadowMap, s.xyz);
#endif
    // Shadows fade out over the last tenth of their distance instead of ending at a line.
    float fade = clamp((uShadowDistance - d) / (0.1 * uShadowDistance), 0.0, 1.0);
    return mix(1.0, lit, fade);
}
#endif
void main() {
#ifdef TEXTURED
    vec2 uv = vUv;
#ifdef DISTORT
    vec2 wobble = texture(uDistort, vRawUv * uDistortUv.xy + uDistortUv.zw).rg - 0.5;
    uv += wobble * uDistortStrength + uLayerOffset;
#endif
    vec4 base = texture(uTexture, uv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
#ifdef NORMALS
    vec3 n = normalize(vNormal);
    // A face seen from behind (double-sided materials) is lit from its other side.
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uSunDirection), 0.0);
#else
    // Meshes without normals are lit as if facing the sun.
    vec3 n = vec3(0.0, 1.0, 0.0);
    float diffuse = 1.0;
#endif
#ifdef SHADOWS
    diffuse *= sunlight();
#endif
    vec3 light = uAmbient + uSunColor * diffuse;
#ifdef LOCAL_LIGHTS
    light += localLight(n);
#endif
    rgb = base.rgb * light;
#endif
    rgb += uEmission;
#if FOG != 0
    float d = length(vWorld - uCameraPosition);
#if FOG == 1
    float keep = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
#elif FOG == 2
    float keep = exp(-uFogDensity * d);
#else
    float keep = exp(-(uFogDensity * d) * (uFogDensity * d));
#endif
    rgb = mix(uFogColor, rgb, keep);
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The light and model matrices arrive already multiplied, so a vertex costs one transform.
// Position sits at location 0 as in the mesh shader, which lets the shadow pass draw from the same
// vertex arrays.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;  // light view-projection times model
void main() {
    gl_Position = uLightModel * vec4(aPosition, 1.0);
}
)";

// Empty because the fixed depth write is all the pass needs. With no texture read and no discard,
// a caster's triangles block the light over their whole area.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex attributes: three vertices are drawn and gl_VertexID gives the corners. For ID
// 1, x is 4 - 1 = 3 and y is 0 - 1 = -1. Depth comes out as 1.0, the far plane, so against a
// buffer cleared to 1.0 the sky passes a less-or-equal test but not a strict less. The ray stays
// unnormalised here, since rescaling it per vertex would spoil the interpolation.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle covering the viewport: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    // Points on the near and far planes are affine in the screen position, so their difference
    // (the view ray) interpolates exactly and the pixels need no matrix work.
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised per pixel because interpolation leaves its length arbitrary. Clamping the
// height at 0 also keeps pow() defined, as a negative base is not. A ray 30 degrees up has height
// 0.5 and takes about 0.66 of uTop, not half.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    // Below the horizon the ground usually covers the sky; where it does not, the horizon
    // colour continues rather than showing a seam.
    float h = max(normalize(vDirection).y, 0.0);
    fragColor = vec4(mix(uHorizon, uTop, pow(h, 0.6)), 1.0);
}
)";

// The locations 0, 1 and 2 have to match the attribute layout set in SpriteBatch::init(). Quads
// sharing a draw share uMatrix, so a new matrix needs a new draw.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// For a coverage atlas the texel turns white with red as its alpha, so the vertex colour alone
// sets the hue: coverage 0.5 under a tint of alpha 0.8 gives alpha 0.4.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;   // text atlases keep coverage in the red channel
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace hv::shaders
