#pragma once
// An image for interface elements. From content a sprite path names either a shape drawn at
// load, "sprites/builtin/<shape>" (see SpriteShapes.h), or a PNG file, content/<path>.png.
// Shapes are white on transparent so an Image's colour paints them.

#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    // Reads a PNG (or any image stb_image reads). Throws ContentError naming the file.
    static std::unique_ptr<Sprite> FromImageFile(const std::string& file);
    // The content loader. Throws ContentError naming the path and what was expected.
    static std::unique_ptr<Sprite> LoadFromContent(const std::string& path);

    const Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }
    // Width over height of the image (1 without one).
    float Aspect() const;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
