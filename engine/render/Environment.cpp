/*
 * Copies its fields to the global render settings on enable; later changes to them wait for the
 * next enable.
 */
#include "engine/render/Environment.h"

namespace engine {

void Environment::OnEnable() {
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetAmbient(ambientSky, ambientGround);
    RenderSettings::SetSun(sunDirection.Normalized(), sunColor);
}

}  // namespace engine
