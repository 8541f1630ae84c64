/*
 * Copies the live particles' positions, sizes and colours from the system on the same object into
 * a reused batch and hands that to the device.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

bool ParticleSystemRenderer::Draw(RenderDevice& device) {
    // Looked up until found, then kept, which is why the next line also checks for destruction.
    if (!system_) system_ = GetComponent<ParticleSystem>();
    if (!system_ || system_->IsDestroyed() || system_->ParticleCount() == 0) return false;
    auto positions = system_->Positions();
    auto sizes = system_->Sizes();
    auto colors = system_->Colors();
    // Room for as many as the system can hold, so a growing cloud never reallocates mid-play.
    const size_t room = std::max(positions.size(), static_cast<size_t>(std::max(system_->maxParticles, 0)));
    if (batch_.positions.capacity() < room) {
        batch_.positions.reserve(room);
        batch_.sizes.reserve(room);
        batch_.colors.reserve(room);
    }
    // All three lists are filled from the same live range, so an index means one particle in each.
    batch_.positions.assign(positions.begin(), positions.end());
    batch_.sizes.assign(sizes.begin(), sizes.end());
    batch_.colors.assign(colors.begin(), colors.end());
    return device.DrawParticles(batch_, GetMaterial());
}

}  // namespace engine
