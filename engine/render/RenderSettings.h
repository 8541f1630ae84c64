#pragma once
// Scene-wide lighting and fog. Process-wide like the common engines' render settings: a fog
// set by one scene stays until someone sets it again.

#include "engine/math/Vector.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool enabled);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color FogColor();
    static void SetFogColor(Color c);
    // Exponential modes: visibility exp(-d * density) or exp(-(d * density)^2) at distance d.
    static float FogDensity();
    static void SetFogDensity(float density);
    // Linear mode: no fog before start, full fog from end.
    static float FogStartDistance();
    static float FogEndDistance();
    static void SetFogDistances(float start, float end);

    // Hemisphere ambient: surfaces facing up take the sky colour, facing down the ground colour.
    static Color AmbientSkyColor();
    static Color AmbientGroundColor();
    static void SetAmbient(Color sky, Color ground);
    // Direction the sunlight travels (from the sun towards the scene), and its colour.
    static Vec3 SunDirection();
    static Color SunColor();
    static void SetSun(Vec3 direction, Color color);

    // Back to the defaults: no fog, soft warm sun from above the left shoulder of a camera
    // that looks along +z.
    static void Reset();
};

}  // namespace engine
