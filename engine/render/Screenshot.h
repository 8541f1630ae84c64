#pragma once
// Writing a read-back frame to disk as PNG.

#include "engine/render/FrameImage.h"

#include <string>

namespace engine {

class Screenshot {
public:
    // Writes `image` top row first, as image viewers expect. Returns false with a message
    // naming the file in `error` when the image is empty or the file cannot be written.
    static bool WritePng(const std::string& path, const FrameImage& image, std::string& error);
};

}  // namespace engine
