#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), material(other.material), ownedMaterial(other.ownedMaterial) {}

Renderer::~Renderer() { RenderSystem::Unregister(*this); }

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    ownedMaterial = std::move(m);
    material = ownedMaterial.get();
}

const Material& Renderer::DrawMaterial() const {
    static const Material fallback(ShaderKind::Lit, Color(0.8f, 0.8f, 0.8f, 1.0f));
    return material ? *material : fallback;
}

void Renderer::OnEnable() { RenderSystem::Register(*this); }

void Renderer::OnDisable() {
    RenderSystem::Unregister(*this);
    visible = false;
}

}  // namespace engine
