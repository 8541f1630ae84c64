#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool ParticleSystemRenderer::Draw(RenderDevice& device) {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    if (!system_ || system_->IsDestroyed() || system_->ParticleCount() == 0) return false;
    auto positions = system_->Positions();
    auto sizes = system_->Sizes();
    auto colors = system_->Colors();
    batch_.positions.assign(positions.begin(), positions.end());
    batch_.sizes.assign(sizes.begin(), sizes.end());
    batch_.colors.assign(colors.begin(), colors.end());
    return device.DrawParticles(batch_, GetMaterial());
}

}  // namespace engine
