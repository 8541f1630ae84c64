/*
 * Checks a read-back frame, reverses its bottom-up rows in a copy and has stb_image_write encode
 * it; the caller's image is left untouched.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace engine {

bool Screenshot::WritePng(const std::string& path, const FrameImage& image, std::string& error) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        error = path + ": no frame to write (nothing has been rendered)";
        return false;
    }
    // Flip here rather than through stbi_flip_vertically_on_write, which is process-wide state.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> topDown(image.rgba.size());
    // Output row y comes from image row height - 1 - y: with a height of 3, rows 0, 1, 2 are taken
    // from rows 2, 1, 0.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<size_t>(image.height - 1 - y) * stride], stride, &topDown[y * stride]);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, topDown.data(), static_cast<int>(stride))) {
        error = path + ": cannot write PNG file";
        return false;
    }
    return true;
}

}  // namespace engine
