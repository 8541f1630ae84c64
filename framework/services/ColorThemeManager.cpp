/*
 * Chooses a scheme on start, copies it into currentColorScheme_ and paints the camera, fog and
 * materials from that copy. The fog switches are set afterwards, outside the scheme branch.
 */
#include "framework/services/ColorThemeManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace Brindle {

std::mt19937& ColorThemeManager::Random() {
    // Seeded once, on the first call, and shared by all managers, so a seed set by a caller lasts
    // across scenes.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void ColorThemeManager::OnCreate() {
    // Runs at creation so that OnStart already sees the cleared index; the editor flag must
    // therefore be set before then.
    if (!runningInEditor_) testScheme = -1;
}

void ColorThemeManager::OnStart() {
    if (!schemes.empty()) {
        size_t index;
        if (testScheme >= 0 && static_cast<size_t>(testScheme) < schemes.size()) {
            index = static_cast<size_t>(testScheme);
        } else {
            // Both bounds are inclusive, hence size - 1, which would wrap around for an empty list
            // without the check above.
            std::uniform_int_distribution<size_t> pick(0, schemes.size() - 1);
            index = pick(Random());
        }
        currentColorScheme_ = schemes[index];
        Paint();
    }
    engine::RenderSettings::SetFog(enableFog);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogDensity(fogDensity);
}

void ColorThemeManager::Paint() {
    const ColorScheme& scheme = currentColorScheme_;
    if (camera && !camera->IsDestroyed()) camera->SetBackgroundColor(scheme.primary);
    engine::RenderSettings::SetFogColor(scheme.primary);
    for (engine::Material* m : primaries)
        if (m) m->SetColor(engine::Material::kBaseColor, scheme.primary);
    for (engine::Material* m : secundaries)
        if (m) m->SetColor(engine::Material::kBaseColor, scheme.secundary);
}

}  // namespace Brindle
