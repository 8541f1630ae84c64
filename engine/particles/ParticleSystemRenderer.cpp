#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void ParticleSystemRenderer::OnLoad() {
    Renderer::OnLoad();
    if (!system_) system_ = GetComponent<ParticleSystem>();
    if (system_ && !system_->IsDestroyed()) Reserve(0);
}

void ParticleSystemRenderer::OnEnable() {
    Renderer::OnEnable();
    if (!system_) system_ = GetComponent<ParticleSystem>();
    if (system_ && !system_->IsDestroyed()) Reserve(0);
}

void ParticleSystemRenderer::Reserve(size_t count) {
    // As many as the system can hold, so a growing cloud never reallocates mid-play.
    const size_t room = std::max(count, static_cast<size_t>(std::max(system_->maxParticles, 0)));
    if (batch_.positions.capacity() >= room) return;
    batch_.positions.reserve(room);
    batch_.sizes.reserve(room);
    batch_.colors.reserve(room);
}

bool ParticleSystemRenderer::Draw(RenderDevice& device) {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    if (!system_ || system_->IsDestroyed() || system_->ParticleCount() == 0) return false;
    auto positions = system_->Positions();
    auto sizes = system_->Sizes();
    auto colors = system_->Colors();
    Reserve(positions.size());
    batch_.positions.assign(positions.begin(), positions.end());
    batch_.sizes.assign(sizes.begin(), sizes.end());
    batch_.colors.assign(colors.begin(), colors.end());
    return device.DrawParticles(batch_, GetMaterial());
}

}  // namespace engine
