/*
 * Keeps a renderer's entry in the render system in step with its life: loading reserves room,
 * enabling and disabling add and remove it, and destruction undoes both. Also settles which
 * material is drawn, with a shared grey as fallback.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnClone(const Component& original) {
    Component::OnClone(original);
    const auto& from = static_cast<const Renderer&>(original);
    ownedMaterial_ = from.ownedMaterial_;
    material = from.material;
}

Renderer::~Renderer() {
    RenderSystem::Unregister(*this);
    // Only a renderer whose OnLoad ran was counted, so one destroyed before loading must not lower
    // the total.
    if (roomKept_) RenderSystem::KeepRoomFor(-1);
}

void Renderer::OnLoad() {
    roomKept_ = true;
    RenderSystem::KeepRoomFor(1);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    ownedMaterial_ = std::move(m);
    material = ownedMaterial_.get();
}

const Material& Renderer::DrawMaterial() const {
    static const Material fallback(ShaderKind::Lit, Color(0.8f, 0.8f, 0.8f, 1.0f));
    return material ? *material : fallback;
}

void Renderer::PrefetchForDraw() const { GetTransform().Prefetch(); }

void Renderer::OnEnable() { RenderSystem::Register(*this); }

void Renderer::OnDisable() {
    RenderSystem::Unregister(*this);
    visible_ = false;
}

}  // namespace engine
