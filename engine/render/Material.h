#pragma once
// How a surface is drawn: a shader kind and named properties. "_BaseColor" is the main colour
// and "_MainTex" the main texture (with its offset and scale, for scrolling textures). Materials
// are shared assets: every renderer holding the same material changes with it.

#include "engine/content/Asset.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderKind {
    Lit,          // one directional light, hemisphere ambient, fog
    Unlit,        // colour and texture only, with fog
    Transparent,  // unlit, alpha blended, drawn after opaque things, back to front
    Additive,     // unlit, added onto what is behind (glows, sparkles)
};

class Material : public Asset {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(ShaderKind kind = ShaderKind::Lit, Color baseColor = Color::White());

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    ShaderKind Kind() const { return kind_; }
    void SetKind(ShaderKind k) { kind_ = k; }
    bool IsTransparent() const { return kind_ == ShaderKind::Transparent || kind_ == ShaderKind::Additive; }
    // Back faces are culled unless the material is double sided.
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool d) { doubleSided_ = d; }

    void SetColor(std::string_view property, Color c);
    // Transparent black for a property never set.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    Color BaseColor() const { return GetColor(kBaseColor); }
    void SetBaseColor(Color c) { SetColor(kBaseColor, c); }

    // Null clears the texture.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    Texture* GetTexture(std::string_view property) const;
    const std::shared_ptr<Texture>& MainTexture() const;
    // Offset and scale of a texture property's UVs (uv * scale + offset); (0,0) and (1,1) unless set.
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 GetTextureScale(std::string_view property) const;

private:
    struct ColorProperty { std::string name; Color value; };
    struct TextureProperty {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    TextureProperty* FindTexture(std::string_view property);
    const TextureProperty* FindTexture(std::string_view property) const;
    TextureProperty& TextureSlot(std::string_view property);

    std::string name_;
    ShaderKind kind_;
    bool doubleSided_ = false;
    std::vector<ColorProperty> colors_;
    std::vector<TextureProperty> textures_;
};

}  // namespace engine
