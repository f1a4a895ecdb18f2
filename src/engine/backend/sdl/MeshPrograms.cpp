/*
 * Turns a set of feature bits into a linked mesh shader and keeps one program for each combination
 * asked for. A draw goes through use(), which looks the bits up in a table, has build() compile a
 * missing entry from the text source() assembles, and makes the program current. Values shared by
 * a camera's draws are uploaded only when the serial differs from the program's last one.
 */
#include "engine/backend/sdl/MeshPrograms.h"

#include <epoxy/gl.h>

#include "engine/backend/sdl/Shaders.h"
#include "engine/core/Log.h"

namespace hv {

namespace mf = mesh_feature;

std::string MeshPrograms::source(unsigned features, bool fragment) {
    std::string s = "#version 330 core\n";
    auto define = [&](unsigned bit, const char* name) {
        if (features & bit) s += std::string("#define ") + name + "\n";
    };
    define(mf::kLit, "LIT");
    define(mf::kNormals, "NORMALS");
    define(mf::kShadows, "SHADOWS");
    define(mf::kSoftShadows, "SOFT_SHADOWS");
    define(mf::kLocalLights, "LOCAL_LIGHTS");
    define(mf::kCutout, "CUTOUT");
    define(mf::kDistort, "DISTORT");
    define(mf::kTextured, "TEXTURED");
    define(mf::kWorldUv, "WORLD_UV");
    // FOG is defined for every combination, with the two mode bits shifted down to 0 to 3: kFogExp
    // is 32, so it gives FOG 2.
    s += "#define FOG " + std::to_string((features & mf::kFogMask) >> 4) + "\n";
    s += fragment ? shaders::kMeshFragment : shaders::kMeshVertex;
    return s;
}

bool MeshPrograms::init() {
    // The program stays in slot 0, so a later use(0) finds it already built.
    return build(0) != nullptr;
}

MeshProgram* MeshPrograms::build(unsigned features) {
    auto p = std::make_unique<MeshProgram>();
    const std::string vs = source(features, false), fs = source(features, true);
    if (!p->program.build("mesh " + std::to_string(features), vs.c_str(), fs.c_str())) {
        failed_[features] = true;
        return nullptr;
    }
    GlProgram& g = p->program;
    // glUniform calls write to the current program, which keeps the values, so the sampler units
    // need setting only once.
    g.use();
    glUniform1i(g.uniform("uTexture"), 0);
    glUniform1i(g.uniform("uShadowMap"), 1);
    glUniform1i(g.uniform("uDistort"), 2);
    p->model = g.uniform("uModel");
    p->normalMatrix = g.uniform("uNormalMatrix");
    p->color = g.uniform("uColor");
    p->uvScaleOffset = g.uniform("uUvScaleOffset");
    p->cutoff = g.uniform("uCutoff");
    p->emission = g.uniform("uEmission");
    p->distortUv = g.uniform("uDistortUv");
    p->distortStrength = g.uniform("uDistortStrength");
    p->layerOffset = g.uniform("uLayerOffset");
    ++built_;
    programs_[features] = std::move(p);
    return programs_[features].get();
}

MeshProgram* MeshPrograms::use(unsigned features, const MeshFrame& f, uint64_t serial) {
    // The range test comes first because it guards the array index.
    if (features >= mf::kCount || failed_[features]) return nullptr;
    MeshProgram* p = programs_[features].get();
    if (!p && !(p = build(features))) return nullptr;
    GlProgram& g = p->program;
    g.use();
    // A new program holds frame 0, so serials must start above 0, or its first upload would be
    // skipped.
    if (p->frame == serial) return p;
    p->frame = serial;
    glUniformMatrix4fv(g.uniform("uViewProjection"), 1, GL_FALSE, f.viewProjection.data());
    glUniform3f(g.uniform("uSunDirection"), f.sunDirection.x, f.sunDirection.y, f.sunDirection.z);
    glUniform3f(g.uniform("uSunColor"), f.sunColor.r, f.sunColor.g, f.sunColor.b);
    glUniform3f(g.uniform("uAmbient"), f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3f(g.uniform("uCameraPosition"), f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(g.uniform("uFogColor"), f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform2f(g.uniform("uFogRange"), f.fogStart, f.fogEnd);
    glUniform1f(g.uniform("uFogDensity"), f.fogDensity);
    glUniformMatrix4fv(g.uniform("uShadowMatrix"), 1, GL_FALSE, f.shadowMatrix.data());
    glUniform1f(g.uniform("uShadowDistance"), f.shadowDistance);
    glUniform1f(g.uniform("uShadowSpread"), f.shadowSpread);
    glUniform1i(g.uniform("uLightCount"), f.lightCount);
    // Each light takes four floats per array, so 3 lights read 12; lightCount must not exceed
    // kMaxLights.
    if (f.lightCount > 0) {
        glUniform4fv(g.uniform("uLightPosition"), f.lightCount, f.lightPosition);
        glUniform4fv(g.uniform("uLightColor"), f.lightCount, f.lightColor);
        glUniform4fv(g.uniform("uLightDirection"), f.lightCount, f.lightDirection);
    }
    return p;
}

}  // namespace hv
