/*
 * Turns a content path into a sprite that shares ownership of a texture. LoadFromContent() sends
 * the built-in prefix to SpriteShapes and other paths to a PNG on disk, which FromImageFile()
 * decodes, flips and applies. Bad names and unreadable images are reported as ContentError.
 */
#include "engine/ui/Sprite.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/ui/SpriteShapes.h"

#include <stb/stb_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

float Sprite::Aspect() const {
    if (!texture_ || texture_->Height() <= 0) return 1.0f;
    return static_cast<float>(texture_->Width()) / static_cast<float>(texture_->Height());
}

std::unique_ptr<Sprite> Sprite::FromImageFile(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, which is
    // why a row is w * 4 bytes.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) throw ContentError(file, 0, 0, std::string("not an image file: ") + stbi_failure_reason());
    auto texture = std::make_shared<Texture>(w, h);
    std::vector<std::uint8_t>& out = texture->MutablePixels();
    // With h = 3, file row 0 lands in texture row 2.
    const size_t row = static_cast<size_t>(w) * 4;
    // Image files run top-down, textures bottom-up.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(h - 1 - y) * row], pixels + static_cast<size_t>(y) * row, row);
    stbi_image_free(pixels);
    texture->SetWrap(TextureWrap::Clamp);
    texture->Apply();
    texture->SetName(file);
    return std::make_unique<Sprite>(std::move(texture));
}

std::unique_ptr<Sprite> Sprite::LoadFromContent(const std::string& path) {
    const std::string builtin = "sprites/builtin/";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (path.rfind(builtin, 0) == 0) {
        const std::string shape = path.substr(builtin.size());
        std::shared_ptr<Texture> texture = SpriteShapes::Make(shape);
        if (!texture) {
            std::string names;
            for (const std::string& n : SpriteShapes::Names()) names += (names.empty() ? "" : ", ") + n;
            throw ContentError(ContentPaths::Display(path, ""), 0, 0,
                               "unknown sprite shape \"" + shape + "\"; expected one of " + names);
        }
        // Make() hands out one texture per shape name, so sprites of the same shape share it.
        return std::make_unique<Sprite>(std::move(texture));
    }
    const std::string file = ContentPaths::File(path, ".png");
    std::error_code error;  // a name the file system refuses (too long) is just a missing image
    if (!std::filesystem::is_regular_file(file, error))
        throw ContentError(ContentPaths::Display(path, ".png"), 0, 0,
                           "no such image (sprites are PNG files, or sprites/builtin/<shape> for a drawn one)");
    try {
        return FromImageFile(file);
    } catch (const ContentError& e) {
        // Rethrown so the error names the content path instead of the file on disk; the message is
        // kept.
        throw ContentError(ContentPaths::Display(path, ".png"), 0, 0, e.Message());
    }
}

}  // namespace engine
