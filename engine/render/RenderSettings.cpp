/*
 * Holds one process-wide set of fog and light values behind static getters and setters. Every
 * accessor goes through S(), so changes are seen by the next reader at once, and nothing is
 * locked, so threads must not overlap here.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

struct State {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.62f, 0.78f, 0.86f, 1.0f};
    // Under the default squared mode, distance 50 gives (50 * 0.02)^2 = 1, so about 37% of the
    // scene's colour remains.
    float fogDensity = 0.02f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambientSky{0.56f, 0.6f, 0.7f, 1.0f};
    Color ambientGround{0.4f, 0.35f, 0.34f, 1.0f};
    Vec3 sunDirection = Vec3{0.35f, -0.85f, 0.4f}.Normalized();
    Color sunColor{0.88f, 0.83f, 0.74f, 1.0f};
};

// Built on first use, so static initialisers in other files can call the settings too.
State& S() {
    static State state;
    return state;
}

}  // namespace

bool RenderSettings::Fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
FogMode RenderSettings::GetFogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
Color RenderSettings::FogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::FogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
float RenderSettings::FogStartDistance() { return S().fogStart; }
float RenderSettings::FogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
    S().fogStart = start;
    S().fogEnd = end;
}
Color RenderSettings::AmbientSkyColor() { return S().ambientSky; }
Color RenderSettings::AmbientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbient(Color sky, Color ground) {
    S().ambientSky = sky;
    S().ambientGround = ground;
}
Vec3 RenderSettings::SunDirection() { return S().sunDirection; }
Color RenderSettings::SunColor() { return S().sunColor; }
void RenderSettings::SetSun(Vec3 direction, Color color) {
    Vec3 d = direction.Normalized();
    // Keeps the stored direction from having zero length: if normalising leaves none, the sun
    // shines straight down.
    S().sunDirection = d.SqrLength() > 0 ? d : Vec3::Down();
    S().sunColor = color;
}
// Assigns a fresh State, so a field added there is reset too.
void RenderSettings::Reset() { S() = State(); }

}  // namespace engine
