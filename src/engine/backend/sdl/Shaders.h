#pragma once

// GLSL 330 core sources of the desktop renderer, kept as strings so the game ships no shader
// files. Attribute locations are fixed (see each source) so vertex layouts need no look-ups.

namespace hv::shaders {

/// Lit or unlit mesh: position 0, normal 1, uv 2, colour 3; sun, ambient, fog, texture. Without
/// their #version line: MeshPrograms puts it and the switches in force ahead of them.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth only, for the sun's shadow picture: position 0.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
/// Sky gradient over the whole viewport from the view ray's height.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Textured, tinted quads (GUI, billboards, flares, labels): position 0, uv 1, colour 2.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace hv::shaders
