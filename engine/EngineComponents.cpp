#include "engine/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/render/RenderComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAnimationComponents(registry);
    RegisterParticleComponents(registry);
    RegisterRenderComponents(registry);
}

}  // namespace engine
