/*
 * Stores a material's colours and textures in two short lists searched by exact name. Setters
 * search before they add, so a name appears at most once in each list; getters never add and fall
 * back to a default. Nothing removes an entry.
 */
#include "engine/render/Material.h"

namespace engine {

// Puts the base colour in the list from the start, so BaseColor always finds an entry.
Material::Material(ShaderKind k, Color baseColor) : kind_(k) { SetColor(kBaseColor, baseColor); }

void Material::SetColor(std::string_view property, Color c) {
    for (ColorProperty& p : colors_)
        if (p.name == property) {
            p.value = c;
            return;
        }
    colors_.push_back({std::string(property), c});
}

Color Material::GetColor(std::string_view property) const {
    for (const ColorProperty& p : colors_)
        if (p.name == property) return p.value;
    return Color::Clear();
}

bool Material::HasColor(std::string_view property) const {
    for (const ColorProperty& p : colors_)
        if (p.name == property) return true;
    return false;
}

Material::TextureProperty* Material::FindTexture(std::string_view property) {
    for (TextureProperty& p : textures_)
        if (p.name == property) return &p;
    return nullptr;
}

const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
    for (const TextureProperty& p : textures_)
        if (p.name == property) return &p;
    return nullptr;
}

Material::TextureProperty& Material::TextureSlot(std::string_view property) {
    if (TextureProperty* p = FindTexture(property)) return *p;
    // The new slot starts with no texture, offset (0,0) and scale (1,1), so an offset or scale can
    // be set before the texture. Adding a slot may move the others, so references to them must not
    // be kept.
    textures_.push_back({std::string(property), nullptr});
    return textures_.back();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // Null empties the slot but keeps its offset and scale.
    TextureSlot(property).texture = std::move(texture);
}

Texture* Material::GetTexture(std::string_view property) const {
    const TextureProperty* p = FindTexture(property);
    // The pointer does not own the texture; it lasts only while something holds the shared one.
    return p ? p->texture.get() : nullptr;
}

const std::shared_ptr<Texture>& Material::MainTexture() const {
    // Gives the returned reference something lasting to name when there is no main texture slot.
    static const std::shared_ptr<Texture> none;
    const TextureProperty* p = FindTexture(kMainTex);
    return p ? p->texture : none;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) { TextureSlot(property).offset = offset; }

Vec2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* p = FindTexture(property);
    return p ? p->offset : Vec2{0, 0};
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) { TextureSlot(property).scale = scale; }

Vec2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* p = FindTexture(property);
    return p ? p->scale : Vec2{1, 1};
}

}  // namespace engine
