#pragma once
// Gives a scene one of several two-colour looks. On start, when there are schemes, it picks one
// (testScheme when it is 0 or more, otherwise uniformly at random) and paints with it: the
// camera's background and the fog take the primary colour, every material in `primaries` the
// primary and every one in `secundaries` the secondary, through "_BaseColor". Then, schemes or
// not, fog is switched by enableFog, exponential squared, with fogDensity.
//
// testScheme is a designer's tool: it is honoured only while running in the editor (see
// SetRunningInEditor) and set back to -1 on creation otherwise. An index past the last scheme
// falls back to a random one. Materials are shared assets, so every renderer using them
// changes; the fog is process-wide and stays until someone sets it again.

#include <random>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/services/ColorScheme.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace Brindle {

class ColorThemeManager : public engine::Behaviour {
public:
    // Set in the scene: to colour.
    engine::Camera* camera = nullptr;
    std::vector<engine::Material*> primaries;
    std::vector<engine::Material*> secundaries;
    // Set in the scene: the schemes.
    std::vector<ColorScheme> schemes;
    int testScheme = -1;
    // Set in the scene: fog.
    bool enableFog = false;
    float fogDensity = 0;

    // The scheme chosen on start (white on white before, or without schemes).
    const ColorScheme& CurrentColorScheme() const { return currentColorScheme_; }

    // Whether the game runs inside the studio's editor tools, where forcing a scheme is allowed.
    // Process-wide; false for players.
    static bool RunningInEditor() { return runningInEditor_; }
    static void SetRunningInEditor(bool value) { runningInEditor_ = value; }
    // The draw behind the random choice; seed it for a repeatable pick.
    static std::mt19937& Random();

    void OnCreate() override;
    void OnStart() override;

private:
    void Paint();

    ColorScheme currentColorScheme_;
    static inline bool runningInEditor_ = false;
};

}  // namespace Brindle
