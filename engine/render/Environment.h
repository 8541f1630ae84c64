#pragma once
// A scene's light and fog, set on the process-wide RenderSettings when the component is enabled,
// so each scene file says how its world looks.

#include "engine/math/Vector.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class Environment : public Component {
public:
    bool fog = true;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.78f, 0.86f, 0.95f, 1};
    float fogDensity = 0.025f;
    Color ambientSky{0.72f, 0.78f, 0.9f, 1};
    Color ambientGround{0.45f, 0.42f, 0.4f, 1};
    Vec3 sunDirection{0.35f, -1.0f, 0.45f};
    Color sunColor{1.0f, 0.96f, 0.88f, 1};

    void OnEnable() override;
};

}  // namespace engine
