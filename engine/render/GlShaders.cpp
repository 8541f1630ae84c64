/*
 * Assembles the GLSL ES sources for world geometry, particles and screen quads as strings; nothing
 * is compiled here. Fragment variants come from #define lines put ahead of a shared body. Each
 * vertex source is tied to its fragment source by matching in and out names, and the layout
 * numbers must match the attribute constants in the header.
 */
#include "engine/render/GlShaders.h"

namespace engine::GlShaders {

namespace {

// Fog shared by every world-space program, one formula for every mode so that no pixel pays
// for the modes it does not use: visibility clamp(z * d + w, 0, 1) * exp2(x * d * d + y * d) at
// distance d (the device sets x and y for the exponential modes, z and w for the linear one, and
// w = 1 alone for none).
const char* kFogFunction = R"(
uniform vec4 uFog;
uniform vec3 uFogColor;
vec3 applyFog(vec3 color, float dist) {
    float f = clamp(uFog.z * dist + uFog.w, 0.0, 1.0) * exp2((uFog.x * dist + uFog.y) * dist);
    return mix(uFogColor, color, f);
}
)";

}  // namespace

// World position is passed on because the fragment stage measures fog and rim light from it.
// Normals are normalised there, since interpolation would shorten them again.
std::string SceneVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";
}

std::string SceneFragment(bool lit, bool textured) {
    std::string s = "#version 300 es\n";
    // GLSL wants #version first, so the defines follow it, ahead of the code that tests them.
    if (lit) s += "#define LIT 1\n";
    if (textured) s += "#define TEXTURED 1\n";
    s += "precision highp float;\n";
    // Needs the precision line above, as fragment floats have no default. Linear fog from 10 to 20
    // units is z = -0.1, w = 2, x = y = 0: visibility is 1 at distance 10, 0.5 at 15 and 0 at 20.
    s += kFogFunction;
    // uSunDir points the way the light travels, hence the minus in the wrap term. A dot product of
    // 1 gives full sun, 0 still gives about 0.26, and -0.35 or less gives none.
    s += R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uBaseColor;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
// The light colours arrive in linear light already: converting them is the same for every pixel.
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 fragColor;
vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
void main() {
#ifdef TEXTURED
    vec4 albedo = uBaseColor * texture(uMainTex, vUv) * vColor;
#else
    vec4 albedo = uBaseColor * vColor;
#endif
    vec3 color = albedo.rgb;
    vec3 toEye = uCameraPos - vWorld;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse and a hemisphere ambient, worked out in linear light: soft shading with
    // no black sides, the way small stylised games are lit.
    float wrap = clamp((dot(n, -uSunDir) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float edge = 1.0 - clamp(dot(n, normalize(toEye)), 0.0, 1.0);
    float rim = edge * edge * edge * 0.15;
    vec3 lin = toLinear(albedo.rgb) * (ambient + uSunColor * wrap) + ambient * rim;
    color = pow(lin, vec3(1.0 / 2.2));
#endif
    fragColor = vec4(applyFog(color, length(toEye)), albedo.a);
}
)";
    return s;
}

std::string ParticleVertex() {
    return R"(#version 300 es
layout(location = 4) in vec4 aInstance;
layout(location = 5) in vec4 aInstanceColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 c = corner * 2.0 - 1.0;
    vec3 world = aInstance.xyz + (uCamRight * c.x + uCamUp * c.y) * (aInstance.w * 0.5);
    vUv = corner;
    vColor = aInstanceColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
}

std::string ParticleFragment() {
    std::string s = "#version 300 es\nprecision highp float;\n";
    s += kFogFunction;
    s += R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform vec4 uBaseColor;
uniform vec4 uTexST;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv * uTexST.xy + uTexST.zw) * vColor * uBaseColor;
    fragColor = vec4(applyFog(c.rgb, length(uCameraPos - vWorld)), c.a);
}
)";
    return s;
}

// With uScreen at 800 by 600, (400,300) lands at clip (0,0) and (0,0) at (-1,-1), so y grows
// upward from the bottom.
std::string ScreenVertex() {
    return R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 6) in vec4 aShape;
layout(location = 7) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// For half size (50,20) and radius 10, the edge point (50,0) gives q = (10,-10) and d = 0, so
// alpha is halved; it is whole half a pixel inside and zero half a pixel outside. This needs
// vShape in pixels. Radius 0 skips the test.
std::string ScreenFragment(bool textured) {
    std::string s = "#version 300 es\n";
    if (textured) s += "#define TEXTURED 1\n";
    s += R"(precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTex, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
    if (vRadius > 0.0) {
        // Signed distance to the rounded rectangle, one pixel of antialiasing at the edge.
        vec2 q = abs(vShape.xy) - vShape.zw + vRadius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";
    return s;
}

}  // namespace engine::GlShaders
