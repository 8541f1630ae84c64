#pragma once
// GLSL ES 3.00 sources of the renderer's programs. The scene fragment shader is built four
// times from one source: with and without lighting, with and without a texture (an untextured
// material samples nothing, which is what a plain white texture would give).

#include <string>

namespace engine::GlShaders {

// Vertex attributes shared by meshes, lines and 3D text.
constexpr int kPosition = 0;
constexpr int kNormal = 1;
constexpr int kUv = 2;
constexpr int kColor = 3;
// Per-instance attributes of particles.
constexpr int kInstance = 4;        // xyz centre, w size
constexpr int kInstanceColor = 5;
// Screen-space quads.
constexpr int kShape = 6;           // xy position inside the rectangle, zw half size
constexpr int kRadius = 7;

std::string SceneVertex();
std::string SceneFragment(bool lit, bool textured);
std::string ParticleVertex();
std::string ParticleFragment();
std::string ScreenVertex();
// Without a texture the quads are their vertex colour (what a plain white texture would give).
std::string ScreenFragment(bool textured);

}  // namespace engine::GlShaders
